#include <gtest/gtest.h>

#include "properties.h"
#include "simulation_report.h"
#include "simulation_script.h"

namespace vnk::sim {
namespace {

TEST(SimulationScript, ReadsEveryEventAndSkipsCommentsAndBlankLines) {
    const ParsedScript parsed = ParseScript(
        "# warm-up\n\n0 ignition off\r\n0 ignition on\n  100   press 3\n1600 release 3\n"
        "2000 page up\n2000 page down\n2500 report");
    ASSERT_FALSE(parsed.problem.any()) << parsed.problem.message();
    ASSERT_EQ(parsed.events.size(), 7u);
    using Kind = ScriptEvent::Kind;
    EXPECT_EQ(parsed.events[0].kind, Kind::IgnitionOff);
    EXPECT_EQ(parsed.events[0].line, 3);
    EXPECT_EQ(parsed.events[2].kind, Kind::Press);
    EXPECT_EQ(parsed.events[2].key, 3);
    EXPECT_EQ(parsed.events[2].time, 100);
    EXPECT_EQ(parsed.events[3].kind, Kind::Release);
    EXPECT_EQ(parsed.events[4].kind, Kind::PageUp);
    EXPECT_EQ(parsed.events[5].kind, Kind::PageDown);
    EXPECT_EQ(parsed.events[6].kind, Kind::Report);
}

TEST(SimulationScript, NamesTheFirstWrongLineAndWhy) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"0 report\nsoon press 1", "line 2: expected a time in milliseconds, not \"soon\""},
        {"-5 report", "line 1: expected a time in milliseconds, not \"-5\""},
        {"99999999999999999999 report",
         "line 1: expected a time in milliseconds, not \"99999999999999999999\""},
        {"200 report\n100 report", "line 2: time 100 is before the line above's 200"},
        {"86400000 report\n86400001 report",
         "line 2: time 86400001 is beyond a simulated day (86400000 ms)"},
        {"100", "line 1: expected an event after the time"},
        {"0 press 13", "line 1: button \"13\" is not on the keypad (1 to 12)"},
        {"0 release 0", "line 1: button \"0\" is not on the keypad (1 to 12)"},
        {"0 press", "line 1: expected \"press\" and a button number (1 to 12)"},
        {"0 ignition sideways", "line 1: expected \"ignition on\" or \"ignition off\""},
        {"0 page left", "line 1: expected \"page up\" or \"page down\""},
        {"0 report now", "line 1: \"report\" takes nothing after it"},
        {"0 jump",
         "line 1: unknown event \"jump\" (ignition on|off, press N, release N, page up|down, "
         "load OUTPUT AMPS, report)"},
        {"0 load High 13 5", "line 1: no output is called \"High 13\""},
        {"0 load Light 5", "line 1: no output is called \"Light\""},
        {"0 load High 3 200.5", "line 1: load \"200.5\" is not 0 to 200 A"},
        {"0 load High 3 -1", "line 1: load \"-1\" is not 0 to 200 A"},
        {"0 load High 3 nan", "line 1: load \"nan\" is not 0 to 200 A"},
        {"0 load High 3 1e2", "line 1: load \"1e2\" is not 0 to 200 A"},
        {"0 load High 3", "line 1: no output is called \"High\""},
        {"0 load 5", "line 1: expected \"load\", an output and its amperes (\"load High 3 12.5\")"},
    };
    for (const auto& c : cases) {
        const ParsedScript parsed = ParseScript(c.script);
        EXPECT_EQ(parsed.problem.message(), c.message) << c.script;
    }
}

TEST(SimulationScript, LoadLinesSetAnOutputsCurrent) {
    const ParsedScript parsed =
        ParseScript("0 load High 3 12.5\n5 load Low 12 0\n9 load High 1 200");
    ASSERT_FALSE(parsed.problem.any()) << parsed.problem.message();
    ASSERT_EQ(parsed.events.size(), 3u);
    EXPECT_EQ(parsed.events[0].kind, ScriptEvent::Kind::Load);
    EXPECT_EQ(parsed.events[0].output, 2);
    EXPECT_EQ(parsed.events[0].load, 12'500);
    EXPECT_EQ(parsed.events[1].output, 23);
    EXPECT_EQ(parsed.events[1].load, 0);
    EXPECT_EQ(parsed.events[2].load, 200'000);

    // One switch module: High 7 and up are not there to load.
    Simulator simulator;
    std::string output;
    const ScriptProblem missing =
        RunScript(simulator, ParseScript("0 load High 6 1\n1 load High 7 1").events, false, output);
    EXPECT_EQ(missing.message(), "line 2: High 7 is not in this system: it has one switch module");
    EXPECT_EQ(simulator.load(5), 1000);
}

TEST(SimulationScript, StopsAtAKeyTheKeypadCannotPress) {
    Simulator simulator;
    std::string output;
    const ParsedScript parsed = ParseScript("0 press 1\n10 report\n20 press 1\n");
    const ScriptProblem problem = RunScript(simulator, parsed.events, false, output);
    EXPECT_EQ(problem.message(), "line 3: button 1 is already pressed");
    Simulator fresh;
    const ScriptProblem unpressed =
        RunScript(fresh, ParseScript("# x\n5 release 2").events, false, output);
    EXPECT_EQ(unpressed.message(), "line 2: button 2 is not pressed");
}

TEST(SimulationScript, ReportsAndTimelineInOrder) {
    SystemConfiguration configuration;
    configuration.systemSettings.outputs[0].function = 3;  // High 1: hold to strobe
    Simulator simulator(configuration);
    std::string output;
    const ParsedScript parsed = ParseScript("100 press 1\n1600 release 1\n2500 report\n");
    ASSERT_FALSE(RunScript(simulator, parsed.events, true, output).any());
    const std::string expected =
        "{\"time\": 100, \"output\": \"High 1\", \"state\": \"on\"}\n"
        "{\"time\": 1100, \"output\": \"High 1\", \"state\": \"strobing\"}\n"
        "{\"time\": 1600, \"output\": \"High 1\", \"state\": \"on\"}\n"
        "{\"time\": 2500, \"page\": 1, \"ignition\": true, \"current\": 5, \"limit\": 80, "
        "\"lit\": [1], \"outputs\": {\"High 1\": {\"state\": \"on\", \"openCircuit\": false}, "
        "\"High 2\": {\"state\": \"off\", \"openCircuit\": false}, ";
    EXPECT_EQ(output.substr(0, expected.size()), expected);
    EXPECT_NE(output.find("\"Low 6\": {\"state\": \"off\", \"openCircuit\": false}}}\n"),
              std::string::npos);
}

TEST(SimulationReport, AmpsToTheHundredth) {
    EXPECT_EQ(AmpsText(0), "0");
    EXPECT_EQ(AmpsText(1750000), "17.5");
    EXPECT_EQ(AmpsText(8000000), "80");
    EXPECT_EQ(AmpsText(33300), "0.33");
    EXPECT_EQ(AmpsText(500), "0.01");  // half a hundredth rounds up
    EXPECT_EQ(AmpsText(499), "0");
    EXPECT_EQ(AmpsText(100500), "1.01");
}

}  // namespace
}  // namespace vnk::sim

namespace vnk::sim {
namespace {

// The fuzzer's check on scripts of the kinds it starts from: whatever the configuration, the
// engine keeps its invariants after every event.
TEST(SimulationFuzzCheck, HoldsOnVariedConfigurationsAndScripts) {
    const char* scripts[] = {
        "0 press 1\n100 press 2\n700 release 1\n1600 release 2\n1700 report\n",
        "0 press 3\n10 release 3\n500 ignition off\n900 press 4\n1000 release 4\n"
        "31000 ignition on\n40000 report\n",
        "0 page up\n0 press 5\n2500 page down\n2600 release 5\n2700 page down\n2800 press 12\n"
        "330000 report\n",
        "0 press 1\n0 press 2\n0 press 3\n0 press 4\n0 press 5\n0 press 6\n0 press 7\n"
        "1200 release 3\n2000 report\n2400 release 1\n60000 report\n",
        "0 press 1\n5 press 1\n",  // refused on its line
        "10 report\n5 report\n",   // a wrong line
    };
    for (int variant = 0; variant < 6; ++variant)
        for (const char* script : scripts)
            EXPECT_EQ(fuzz::CheckSimulation(fuzz::SimulationSeed(variant, script)), "")
                << "variant " << variant << ": " << script;
}

}  // namespace
}  // namespace vnk::sim
