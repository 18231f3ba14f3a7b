// The table of user scenarios run on the editing session itself.
//
//   scenario_reference --reference FILE [--table TABLE]
//       writes what the session shows after every step of every scenario, for the desktop's and
//       the browser's runners to compare with (see reference_file.h); exits 2 when the table
//       cannot be read, 1 (the file written all the same) when the session could not do a step.
//   scenario_reference [Google Test options]
//       one test per scenario: the session meets every "expect" line of the table.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iostream>

#include "reference_file.h"
#include "session_runner.h"

namespace {

using namespace vnk::scenarios;

const std::filesystem::path kSourceDir = VNK_SOURCE_DIR;
const std::filesystem::path kTable = VNK_SCENARIO_TABLE;
// Saves are named in a folder that is never written: the session only gives the bytes.
const std::filesystem::path kSaveDir = "/scenario-saves";

struct Table {
    std::vector<Scenario> scenarios;
    std::string error;
};

const Table& TheTable() {
    static const Table table = [] {
        Table read;
        try {
            read.scenarios = LoadScenarios(kTable);
        } catch (const TableError& error) {
            read.error = error.what();
        }
        return read;
    }();
    return table;
}

std::vector<int> ScenarioIndices() {
    std::vector<int> indices;
    for (std::size_t i = 0; i < TheTable().scenarios.size(); ++i)
        indices.push_back(static_cast<int>(i));
    return indices;
}

TEST(SessionTable, Reads) {
    EXPECT_EQ(TheTable().error, "");
    EXPECT_GE(TheTable().scenarios.size(), 25u);
}

class SessionScenario : public ::testing::TestWithParam<int> {};

TEST_P(SessionScenario, MeetsItsExpectations) {
    const Scenario& scenario = TheTable().scenarios[GetParam()];
    const std::vector<StepResult> results = RunOnSession(scenario, kSourceDir, kSaveDir);
    EXPECT_EQ(results.size(), scenario.steps.size() + 1)
        << StepPlace(scenario, 0) << ": the session ran " << results.size() - 1 << " of its "
        << scenario.steps.size() << " steps";
    for (std::size_t step = 0; step < results.size(); ++step) {
        for (const std::string& unmet :
             UnmetExpectations(scenario, static_cast<int>(step), results[step].observed, "session"))
            ADD_FAILURE() << unmet;
        if (!results[step].problem.empty())
            ADD_FAILURE() << StepPlace(scenario, static_cast<int>(step))
                          << ": the session cannot do it: " << results[step].problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SessionScenario, ::testing::ValuesIn(ScenarioIndices()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return TestName(info.param, TheTable().scenarios[info.param].name);
                         });

int WriteReferenceFile(const std::filesystem::path& out, const std::filesystem::path& table) {
    std::vector<Scenario> scenarios;
    try {
        scenarios = LoadScenarios(table);
    } catch (const TableError& error) {
        std::cerr << "scenario_reference: " << error.what() << '\n';
        return 2;
    }
    std::vector<std::vector<StepResult>> runs;
    for (const Scenario& scenario : scenarios)
        runs.push_back(RunOnSession(scenario, kSourceDir, kSaveDir));
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    WriteReference(file, scenarios, runs);
    file.close();
    if (!file) {
        std::cerr << "scenario_reference: cannot write " << out << '\n';
        return 2;
    }
    // What the session could not do is the faces' runners' failure too; it is said here first.
    const std::vector<std::string> gaps = IncompleteReference(ReadReference(out), scenarios);
    for (const std::string& gap : gaps)
        std::cerr << "scenario_reference: " << gap << '\n';
    return gaps.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path reference;
    std::filesystem::path table = kTable;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--reference") == 0) reference = argv[i + 1];
        if (std::strcmp(argv[i], "--table") == 0) table = argv[i + 1];
    }
    if (!reference.empty()) return WriteReferenceFile(reference, table);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
