// vnk plan and the loads of vnk simulate, driven as installers' scripts drive them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "configuration_io.h"
#include "system_configuration.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// The plan of the documented example: a light bar on High 1 and the feed.
const char* const kExamplePlan = R"({"version": 1, "volts": 12, "unit": "m",
 "feeds": [{"run": 1.5, "engineSpace": false}],
 "outputs": {"High 1": {"name": "Light bar", "load": 20, "run": 4, "critical": false,
                        "engineSpace": false}}})";

class VnkPlanTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vnk_plan_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Save(vnk::SystemConfiguration(), "boat.vnk");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path At(const std::string& name) const { return dir_ / name; }

    void Save(const vnk::SystemConfiguration& c, const std::string& name) const {
        ASSERT_EQ(vnk::SaveToFile(c, At(name)).code, 0);
    }

    // Arguments starting with '@' name files in the test's folder.
    Outcome Run(const std::vector<std::string>& args) const {
        std::string command = std::string("'") + VNK_TOOL_PATH + "'";
        for (const std::string& arg : args)
            command += " '" + (arg.starts_with("@") ? At(arg.substr(1)).string() : arg) + "'";
        command += " >'" + At("stdout").string() + "' 2>'" + At("stderr").string() + "' </dev/null";
        Outcome outcome;
        const int status = std::system(command.c_str());
        if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
        outcome.out = ReadFile(At("stdout"));
        outcome.err = ReadFile(At("stderr"));
        return outcome;
    }

    fs::path dir_;
};

TEST_F(VnkPlanTest, JsonGivesTheDocumentedLines) {
    WriteFile(At("boat.wiring.json"), kExamplePlan);
    const Outcome outcome = Run({"plan", "--json", "@boat.vnk"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 13u);  // High 1..6, Low 1..6, the feed
    EXPECT_EQ(lines[0],
              "{\"output\": \"High 1\", \"name\": \"Light bar\", \"load\": 20, \"run\": 4.0, "
              "\"critical\": false, \"engineSpace\": false, \"awg\": \"12\", \"mm2\": 4, "
              "\"decidedBy\": \"voltage drop\", \"fuse\": 25, \"fuseType\": \"blade\", "
              "\"fuseColour\": \"clear\", \"dropVolts\": 0.97, \"dropPercent\": 8.1, "
              "\"loadVolts\": 11.03, \"lossWatts\": 19.3, \"maxRun\": 5.0}");
    EXPECT_EQ(lines[1],
              "{\"output\": \"High 2\", \"name\": \"\", \"load\": null, \"run\": null, "
              "\"critical\": false, \"engineSpace\": false, \"awg\": null, \"why\": \"noLoad\"}");
    EXPECT_TRUE(lines[6].starts_with("{\"output\": \"Low 1\", \"")) << lines[6];
    EXPECT_EQ(
        lines[12],
        "{\"output\": \"feed\", \"load\": 80, \"run\": 1.5, \"critical\": true, "
        "\"engineSpace\": false, \"awg\": \"6\", \"mm2\": 16, \"decidedBy\": \"voltage drop\", "
        "\"fuse\": 100, \"fuseType\": \"maxi\", \"fuseColour\": \"violet\", \"dropVolts\": "
        "0.33, \"dropPercent\": 2.7, \"loadVolts\": 11.67, \"lossWatts\": 26.1, "
        "\"maxRun\": 1.7}");
}

TEST_F(VnkPlanTest, JsonOfTwoModulesInFeetWithEveryReason) {
    vnk::SystemConfiguration two;
    two.systemSettings.twoModules = 1;
    two.systemSettings.currentLimitStep = 12;  // 200 A: each feed is sized for 180 A
    Save(two, "truck.vnk");
    WriteFile(At("truck.wiring.json"), R"({"version": 1, "volts": 24, "unit": "ft",
      "feeds": [{"run": 5, "engineSpace": true}],
      "outputs": {"High 7": {"name": "Winch \"A\"", "load": 130, "run": 5, "critical": true,
                             "engineSpace": true},
                  "Low 12": {"load": 12.5},
                  "High 2": {"load": 200, "run": 500, "critical": true}}})");
    const Outcome outcome = Run({"plan", "--json", "@truck.vnk"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[1],
              "{\"output\": \"High 2\", \"name\": \"\", \"load\": 200, \"run\": 152.4, "
              "\"critical\": true, \"engineSpace\": false, \"awg\": null, \"why\": \"tooLong\"}");
    // 130 A in an engine space over 5 ft: the drop asks for 6 AWG, but only 4 AWG carries
    // 130 A there (136 A); its 175 A fuse has no colour.
    EXPECT_EQ(lines[12],
              "{\"output\": \"High 7\", \"name\": \"Winch \\\"A\\\"\", \"load\": 130, \"run\": "
              "1.5, \"critical\": true, \"engineSpace\": true, \"awg\": \"4\", \"mm2\": 25, "
              "\"decidedBy\": \"current\", \"fuse\": 175, \"fuseType\": \"bolt-down\", "
              "\"fuseColour\": null, \"dropVolts\": 0.37, \"dropPercent\": 1.6, \"loadVolts\": "
              "23.63, \"lossWatts\": 48.6, \"maxRun\": 2.9}");
    EXPECT_EQ(lines[23],
              "{\"output\": \"Low 12\", \"name\": \"\", \"load\": 12.5, \"run\": null, "
              "\"critical\": false, \"engineSpace\": false, \"awg\": null, \"why\": \"noRun\"}");
    EXPECT_TRUE(
        lines[24].starts_with("{\"output\": \"feed 1\", \"load\": 180, \"run\": 1.5, "
                              "\"critical\": true, \"engineSpace\": true, "))
        << lines[24];
    EXPECT_NE(
        lines[24].find("\"awg\": \"1\", \"mm2\": 50, \"decidedBy\": \"current\", \"fuse\": 225"),
        std::string::npos)
        << lines[24];
    EXPECT_EQ(lines[25],
              "{\"output\": \"feed 2\", \"load\": 180, \"run\": null, \"critical\": true, "
              "\"engineSpace\": false, \"awg\": null, \"why\": \"noRun\"}");
}

TEST_F(VnkPlanTest, WithoutAPlanEveryOutputIsNotSized) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"plan", "--json", "@boat.vnk"},
          {"plan", "--json", "--no-wiring", "@boat.vnk"}}) {
        if (args.size() == 4) WriteFile(At("boat.wiring.json"), kExamplePlan);
        const Outcome outcome = Run(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const std::vector<std::string> lines = Lines(outcome.out);
        ASSERT_EQ(lines.size(), 13u);
        for (const std::string& line : lines)
            EXPECT_NE(line.find("\"awg\": null"), std::string::npos) << line;
    }
    const Outcome text = Run({"plan", "@boat.vnk", "--no-wiring"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 18) << text.out;
    EXPECT_NE(text.out.find("High 1  "), std::string::npos);
    EXPECT_NE(text.out.find("not sized: no load set"), std::string::npos);
    EXPECT_NE(text.out.find("Feed"), std::string::npos);
    EXPECT_NE(text.out.find("the installer is responsible for the installation"),
              std::string::npos);
}

TEST_F(VnkPlanTest, TextTableInTheEditorsWords) {
    vnk::SystemConfiguration c;
    c.buttonPadSettings.buttonPages[0][0].drivesOutput[1] = 1;  // button 1: High 1 and High 2
    Save(c, "boat.vnk");
    WriteFile(At("other.json"), R"({"version": 1, "outputs": {
        "High 1": {"name": "Light bar", "load": 60, "run": 4},
        "High 2": {"name": "Horn", "load": 30, "run": 2}}})");
    const Outcome outcome = Run({"plan", "--wiring", "@other.json", "@boat.vnk"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 24), "Output  Name       Load ");
    EXPECT_NE(lines[1].find("Light bar  60 A"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("8 AWG"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("80 A maxi, clear"), std::string::npos) << lines[1];
    EXPECT_NE(outcome.out.find("Loads set: 90 A of the 80 A limit"), std::string::npos);
    EXPECT_NE(outcome.out.find("Page 1, button 1: its outputs draw 90 A, over the 80 A limit; "
                               "pressing it will shed."),
              std::string::npos)
        << outcome.out;
}

TEST_F(VnkPlanTest, ExitStatusAsDocumented) {
    WriteFile(At("damaged.wiring.json"), "{\"version\": 1, \"outputs\": {\"High 13\": {}}}");
    std::string damaged = ReadFile(At("boat.vnk"));
    damaged[100] ^= 1;
    WriteFile(At("broken.vnk"), damaged);
    vnk::SystemConfiguration c;
    Save(c, "damaged.vnk");
    WriteFile(At("empty"), "");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* mentions;
    } cases[] = {
        {{"plan", "@damaged.vnk"}, 2, "outputs: no output is called \"High 13\""},
        {{"plan", "--json", "@broken.vnk"}, 2, "broken.vnk"},
        {{"plan", "@absent.vnk"}, 2, "absent.vnk"},
        {{"plan", "--wiring", "@absent.json", "@boat.vnk"}, 2, "absent.json"},
        {{"plan", "--wiring", "@damaged.wiring.json", "@boat.vnk"}, 2, "High 13"},
        {{"plan", "--no-wiring", "@damaged.vnk"}, 0, ""},
        {{"plan"}, 1, "plan needs a configuration file"},
        {{"plan", "@boat.vnk", "@boat.vnk"}, 1, "too many files"},
        {{"plan", "--wide", "@boat.vnk"}, 1, "unknown option --wide"},
        {{"plan", "@boat.vnk", "--wiring"}, 1, "--wiring needs a plan file"},
        {{"plan", "--no-wiring", "--wiring", "@x", "@boat.vnk"}, 1, "exclude each other"},
        {{"simulate", "@damaged.vnk", "@empty"}, 2, "High 13"},
        {{"simulate", "--no-wiring", "@damaged.vnk", "@empty"}, 0, ""},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.status, c.status) << c.args.back() << outcome.err;
        EXPECT_NE(outcome.err.find(c.mentions), std::string::npos) << outcome.err;
        if (c.status != 0) {
            EXPECT_EQ(outcome.out, "");
        }
    }
}

// What the report says of one output: {"state": "...", "openCircuit": ...}.
std::string OutputReport(const std::string& report, const std::string& output) {
    const std::size_t at = report.find("\"" + output + "\": ");
    if (at == std::string::npos) return "";
    const std::size_t start = report.find('{', at);
    return report.substr(start, report.find('}', start) - start + 1);
}

TEST_F(VnkPlanTest, SimulateTakesLoadsFromThePlanAndTheScript) {
    vnk::SystemConfiguration c;
    c.buttonPadSettings.buttonPages[0][0].drivesOutput[1] = 1;  // button 1: High 1 and High 2
    c.systemSettings.outputs[2].openCircuitTestOff = 0;         // High 3 tests its circuit
    c.SetPriority(1, 0);                                        // High 2 first, High 1 shed
    Save(c, "boat.vnk");
    WriteFile(At("boat.wiring.json"),
              R"({"version": 1, "outputs": {"High 1": {"load": 50}, "High 2": {"load": 40},
                  "High 3": {"load": 0}}})");
    WriteFile(At("script"), "0 press 1\n0 press 3\n10 report\n");
    const Outcome planned = Run({"simulate", "@boat.vnk", "@script"});
    ASSERT_EQ(planned.status, 0) << planned.err;
    EXPECT_NE(planned.out.find("\"current\": 40,"), std::string::npos) << planned.out;
    EXPECT_EQ(OutputReport(planned.out, "High 1"), "{\"state\": \"shed\", \"openCircuit\": false}");
    EXPECT_EQ(OutputReport(planned.out, "High 2"), "{\"state\": \"on\", \"openCircuit\": false}");
    EXPECT_EQ(OutputReport(planned.out, "High 3"), "{\"state\": \"on\", \"openCircuit\": true}");

    // Without the plan every output draws 5 A; the script's load lines set them instead.
    const Outcome unplanned = Run({"simulate", "--no-wiring", "@boat.vnk", "@script"});
    ASSERT_EQ(unplanned.status, 0) << unplanned.err;
    EXPECT_NE(unplanned.out.find("\"current\": 15,"), std::string::npos) << unplanned.out;
    EXPECT_EQ(OutputReport(unplanned.out, "High 3"), "{\"state\": \"on\", \"openCircuit\": false}");

    WriteFile(At("loads"),
              "0 load High 1 50\n0 load High 2 40\n0 load High 3 0\n0 press 1\n0 press 3\n"
              "10 report\n20 load High 2 12.5\n30 report\n");
    const Outcome scripted = Run({"simulate", "--timeline", "--no-wiring", "@boat.vnk", "@loads"});
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    const std::vector<std::string> lines = Lines(scripted.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "{\"time\": 0, \"output\": \"High 1\", \"state\": \"shed\"}"),
              lines.end())
        << scripted.out;
    // A lighter load at 20 ms lets High 1 back on: 62.5 A is within the limit.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "{\"time\": 20, \"output\": \"High 1\", \"state\": \"on\"}"),
              lines.end())
        << scripted.out;
    EXPECT_NE(scripted.out.find("\"current\": 62.5,"), std::string::npos) << scripted.out;
    EXPECT_NE(scripted.out.find("\"High 3\": {\"state\": \"on\", \"openCircuit\": true}"),
              std::string::npos);

    // The plan named instead of the one beside.
    WriteFile(At("light.json"), R"({"version": 1, "outputs": {"High 1": {"load": 1.25}}})");
    const Outcome named = Run({"simulate", "--wiring", "@light.json", "@boat.vnk", "@script"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_NE(named.out.find("\"current\": 11.25,"), std::string::npos) << named.out;
}

TEST_F(VnkPlanTest, SimulateRefusesALoadLineWithItsLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"0 report\n5 load High 3 250\n", "line 2: load \"250\" is not 0 to 200 A"},
        {"0 load High 9 5\n", "line 1: High 9 is not in this system"},
        {"0 load Low 13 5\n", "line 1: no output is called \"Low 13\""},
    };
    for (const auto& c : cases) {
        WriteFile(At("script"), c.script);
        const Outcome outcome = Run({"simulate", "@boat.vnk", "@script"});
        EXPECT_EQ(outcome.status, 1) << c.script;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(VnkPlanTest, HelpNamesThePlan) {
    const Outcome outcome = Run({"--help"});
    EXPECT_NE(outcome.out.find("vnk plan [--json] FILE"), std::string::npos);
    EXPECT_NE(outcome.out.find("<ms> load OUTPUT AMPS"), std::string::npos);
    EXPECT_NE(outcome.out.find("--no-wiring"), std::string::npos);
}

}  // namespace
