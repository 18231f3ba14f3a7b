// vnk diff and vnk dump --text as scripts and git's textconv call them: files in, lines and exit
// status out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "configuration_io.h"
#include "configuration_text.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class VnkDiffTool : public testing::Test {
  protected:
    // Arguments starting with '@' name files in the test's folder.
    Outcome Run(const std::vector<std::string>& args) const {
        std::string command = std::string("'") + VNK_TOOL_PATH + "'";
        for (const std::string& arg : args)
            command += " '" + (arg.starts_with("@") ? (dir_ / arg.substr(1)).string() : arg) + "'";
        command += " >'" + (dir_ / "stdout").string() + "' 2>'" + (dir_ / "stderr").string() + "'";
        Outcome outcome;
        const int status = std::system(command.c_str());
        if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
        outcome.out = ReadText(dir_ / "stdout");
        outcome.err = ReadText(dir_ / "stderr");
        return outcome;
    }

    void Save(const vnk::SystemConfiguration& c, const std::string& name) const {
        ASSERT_EQ(vnk::SaveToFile(c, dir_ / name).code, 0);
    }

    vnk::testing::TempDir dir_;
};

vnk::SystemConfiguration Edited() {
    vnk::SystemConfiguration c;
    c.systemSettings.currentLimitStep = 2;
    c.systemSettings.outputs[2].function = 6;
    c.buttonPadSettings.buttonPages[0][0].drivesOutput[13] = 1;
    return c;
}

TEST_F(VnkDiffTool, ExitsAsDiffDoes) {
    Save(vnk::SystemConfiguration(), "a.vnk");
    Save(vnk::SystemConfiguration(), "same.vnk");
    Save(Edited(), "b.vnk");
    vnk::testing::WriteBytes(dir_ / "broken.vnk", vnk::testing::Bytes(100, 7));
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"same", {"diff", "@a.vnk", "@same.vnk"}, 0},
        {"same file", {"diff", "@a.vnk", "@a.vnk"}, 0},
        {"different", {"diff", "@a.vnk", "@b.vnk"}, 1},
        {"different, as JSON", {"diff", "--json", "@a.vnk", "@b.vnk"}, 1},
        {"first missing", {"diff", "@none.vnk", "@b.vnk"}, 2},
        {"second refused", {"diff", "@a.vnk", "@broken.vnk"}, 2},
        {"one file", {"diff", "@a.vnk"}, 2},
        {"three files", {"diff", "@a.vnk", "@b.vnk", "@a.vnk"}, 2},
        {"unknown option", {"diff", "--jsn", "@a.vnk", "@b.vnk"}, 2},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status) << c.name << ": " << outcome.err;
        if (c.status == 2) {
            EXPECT_FALSE(outcome.err.empty()) << c.name;
        }
        if (c.status == 0) {
            EXPECT_EQ(outcome.out, "") << c.name;
        }
    }
    const Outcome missing = Run({"diff", "@a.vnk", "@none.vnk"});
    EXPECT_NE(missing.err.find("none.vnk"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("No such file"), std::string::npos) << missing.err;

    // Both bad: each is named with its reason, so one run tells everything to mend.
    const Outcome both = Run({"diff", "@none.vnk", "@broken.vnk"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "vnk: " + (dir_ / "none.vnk").string() +
                            ": cannot open: No such file or directory\nvnk: " +
                            (dir_ / "broken.vnk").string() +
                            ": not a configuration file: it does not start with \"QORVANECFG\"\n");

    const Outcome option = Run({"diff", "--jsn", "@a.vnk", "@b.vnk"});
    EXPECT_EQ(option.err.rfind("vnk: unknown option --jsn\nusage: vnk diff", 0), 0u) << option.err;
    EXPECT_EQ(option.out, "");
}

TEST_F(VnkDiffTool, PrintsOneLinePerDifferenceOrAJsonArray) {
    Save(vnk::SystemConfiguration(), "a.vnk");
    Save(Edited(), "b.vnk");
    const Outcome text = Run({"diff", "@a.vnk", "@b.vnk"});
    EXPECT_EQ(text.out,
              "current limit: 80A -> 100A\n"
              "High 3: function Latched - On/Off -> Momentary - Flashing when pressed\n"
              "page 1 button 1: drives High 1 -> High 1, Low 2\n");

    const Outcome json = Run({"diff", "--json", "@a.vnk", "@b.vnk"});
    const nlohmann::json list = nlohmann::json::parse(json.out);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]["subject"], "High 3");
    EXPECT_EQ(list[1]["field"], "function");
    EXPECT_EQ(list[1]["before"], "Latched - On/Off");
    EXPECT_EQ(list[1]["after"], "Momentary - Flashing when pressed");
    EXPECT_EQ(list[2]["line"], "page 1 button 1: drives High 1 -> High 1, Low 2");

    EXPECT_EQ(nlohmann::json::parse(Run({"diff", "--json", "@a.vnk", "@a.vnk"}).out),
              nlohmann::json::array());
}

// A plan beside a file, as the editor saves it.
void WritePlan(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

constexpr const char* kLightBarPlan =
    R"({"version": 1, "outputs": {"High 1": {"name": "Light bar", "load": 20, "run": 4}}})";
constexpr const char* kWinchPlan =
    R"({"version": 1, "outputs": {"High 1": {"name": "Winch", "load": 20, "run": 4}}})";

TEST_F(VnkDiffTool, ReadsThePlanBesideEachFileOrTheOnesNamed) {
    Save(vnk::SystemConfiguration(), "a.vnk");
    Save(vnk::SystemConfiguration(), "b.vnk");
    Save(Edited(), "edited.vnk");
    WritePlan(dir_ / "a.wiring.json", kLightBarPlan);
    WritePlan(dir_ / "light.json", kLightBarPlan);
    WritePlan(dir_ / "winch.json", kWinchPlan);
    WritePlan(dir_ / "broken.json", "{\"version\": 1, \"outputs\": {\"High 13\": {}}}");
    const std::string named = "High 1: name \"Light bar\" -> \"Winch\"\n";
    const struct {
        const char* name;
        const char* besideB;  // the plan beside b.vnk, or nullptr for none
        std::vector<std::string> args;
        int status;
        std::string out;
        const char* error;
    } cases[] = {
        {"the same plans", kLightBarPlan, {"@a.vnk", "@b.vnk"}, 0, "", ""},
        {"only the plans differ", kWinchPlan, {"@a.vnk", "@b.vnk"}, 1, named, ""},
        {"a plan on one side only",
         nullptr,
         {"@a.vnk", "@b.vnk"},
         1,
         "High 1: name \"Light bar\" -> \"\"\nHigh 1: load 20 A -> not set\n"
         "High 1: run 4 m -> not set\n",
         ""},
        {"configurations first, then plans",
         kWinchPlan,
         {"@a.vnk", "@edited.vnk"},
         1,
         "current limit: 80A -> 100A\n"
         "High 3: function Latched - On/Off -> Momentary - Flashing when pressed\n"
         "page 1 button 1: drives High 1 -> High 1, Low 2\n"
         "High 1: name \"Light bar\" -> \"\"\nHigh 1: load 20 A -> not set\n"
         "High 1: run 4 m -> not set\n",
         ""},
        {"--no-wiring", kWinchPlan, {"--no-wiring", "@a.vnk", "@b.vnk"}, 0, "", ""},
        {"--wiring for A and for B",
         nullptr,
         {"--wiring", "@winch.json", "@a.vnk", "--wiring", "@light.json", "@b.vnk"},
         1,
         "High 1: name \"Winch\" -> \"Light bar\"\n",
         ""},
        {"--wiring for A alone, B's beside it",
         kWinchPlan,
         {"--wiring", "@light.json", "@a.vnk", "@b.vnk"},
         1,
         named,
         ""},
        {"a damaged plan beside B",
         "{\"version\": 2}",
         {"@a.vnk", "@b.vnk"},
         2,
         "",
         "b.wiring.json: "},
        {"a damaged plan named",
         kLightBarPlan,
         {"--wiring", "@broken.json", "@a.vnk", "@b.vnk"},
         2,
         "",
         "broken.json: "},
        {"a named plan absent",
         kLightBarPlan,
         {"--wiring", "@none.json", "@a.vnk", "@b.vnk"},
         2,
         "",
         "none.json: No such file"},
        {"three plans",
         nullptr,
         {"--wiring", "@light.json", "--wiring", "@light.json", "--wiring", "@light.json", "@a.vnk",
          "@b.vnk"},
         2,
         "",
         "at most two plans"},
        {"--wiring and --no-wiring",
         nullptr,
         {"--no-wiring", "--wiring", "@light.json", "@a.vnk", "@b.vnk"},
         2,
         "",
         "exclude each other"},
        {"--wiring without a plan",
         nullptr,
         {"@a.vnk", "@b.vnk", "--wiring"},
         2,
         "",
         "--wiring needs a plan file"},
    };
    for (const auto& c : cases) {
        fs::remove(dir_ / "b.wiring.json");
        if (c.besideB) WritePlan(dir_ / "b.wiring.json", c.besideB);
        fs::remove(dir_ / "edited.wiring.json");
        std::vector<std::string> args = {"diff"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, c.status) << c.name << ": " << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << c.name;
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << c.name << ": " << outcome.err;
    }
}

TEST_F(VnkDiffTool, PlanDifferencesInJsonAreMarkedAsTheWirings) {
    Save(vnk::SystemConfiguration(), "a.vnk");
    Save(Edited(), "b.vnk");
    WritePlan(dir_ / "a.wiring.json", kLightBarPlan);
    WritePlan(dir_ / "b.wiring.json", kWinchPlan);
    const Outcome outcome = Run({"diff", "--json", "@a.vnk", "@b.vnk"});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    const nlohmann::json list = nlohmann::json::parse(outcome.out);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_FALSE(list[2].contains("wiring")) << "a configuration's difference";
    EXPECT_EQ(list[3], (nlohmann::json{{"subject", "High 1"},
                                       {"field", "name"},
                                       {"before", "\"Light bar\""},
                                       {"after", "\"Winch\""},
                                       {"inUse", true},
                                       {"wiring", true},
                                       {"line", "High 1: name \"Light bar\" -> \"Winch\""}}));
}

TEST_F(VnkDiffTool, DumpTextPrintsTheSettingLines) {
    const vnk::SystemConfiguration c = Edited();
    Save(c, "b.vnk");
    const Outcome outcome = Run({"dump", "--text", "@b.vnk"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    std::string expected;
    for (const auto& line : vnk::DescribeConfiguration(c))
        expected += line.Line() + "\n";
    EXPECT_EQ(outcome.out, expected);

    const Outcome missing = Run({"dump", "--text", "@none.vnk"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
}

}  // namespace
