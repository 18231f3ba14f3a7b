// The engine's rules, one scenario each and where they meet. A scenario is a configuration and
// a script in vnk simulate's words, with "expect" lines that say what the system shows then and
// "load" lines that set an output's load.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "setting_names.h"
#include "simulation_report.h"
#include "simulation_script.h"
#include "simulator.h"

namespace vnk::sim {
namespace {

// An unknown name fails the test but still yields 0, the index of High 1, so the caller goes on
// with a valid index.
int Output(const std::string& name) {
    for (int o = 0; o < kOutputCount; ++o)
        if (OutputName(o) == name) return o;
    ADD_FAILURE() << "no output " << name;
    return 0;
}

OutputSettings& Settings(SystemConfiguration& c, const std::string& name) {
    return c.systemSettings.outputs[Output(name)];
}

// Button `key` of page `page` (both from 1) drives exactly `outputs`.
void Drive(SystemConfiguration& c, int page, int key, std::initializer_list<const char*> outputs) {
    PadButton& button = c.buttonPadSettings.buttonPages[page - 1][key - 1];
    // Clears the default first. Key 5 of page 1 drives High 5 to begin with, and without this line
    // it would go on driving it beside the outputs listed.
    button.drivesOutput = {};
    for (const char* name : outputs)
        button.drivesOutput[Output(name)] = 1;
}

std::string Trim(std::string text) {
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Gives the lit keys in ascending order with one space between, so an expect line has to be
// written that way: "lit 1 3" can match, "lit 3 1" can't.
std::string LitKeys(const Simulator& s) {
    std::string keys;
    for (int key = 1; key <= kKeyCount; ++key)
        if (s.lit(key)) keys += (keys.empty() ? "" : " ") + std::to_string(key);
    return keys.empty() ? "none" : keys;
}

// One item of an expect line: "High 1 on", "lit 1 3", "current 17.5", "page 2",
// "open High 1", "ignition off".
void Check(const Simulator& s, const std::string& item, const std::string& where) {
    std::istringstream words(item);
    std::string first;
    words >> first;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    if (first == "lit") {
        EXPECT_EQ(LitKeys(s), rest) << where;
    } else if (first == "current") {
        EXPECT_EQ(AmpsText(s.total()), rest) << where;
    } else if (first == "page") {
        EXPECT_EQ(std::to_string(s.page() + 1), rest) << where;
    } else if (first == "ignition") {
        EXPECT_EQ(s.ignition() ? "on" : "off", rest) << where;
    } else if (first == "open") {
        EXPECT_TRUE(s.status(Output(rest)).openCircuit) << where;
    } else {
        // "High 1 dimmed 40%": the output's two words, then its state.
        std::istringstream parts(rest);
        std::string number, state;
        parts >> number;
        std::getline(parts, state);
        const int output = Output(first + " " + number);
        EXPECT_EQ(StateText(s.status(output)), Trim(state)) << where << " (" << item << ")";
        // Each state but off also asserts that no open circuit is reported. That is how "High 3
        // on" with a load of 0 shows that a disabled test stays silent.
        if (s.status(output).state != State::Off) {
            EXPECT_FALSE(s.status(output).openCircuit) << where << " (" << item << ")";
        }
    }
}

struct Scenario {
    const char* name;
    std::function<void(SystemConfiguration&)> setup;
    const char* script;
};

// Runs a script line by line against one simulator, so held keys, loads and the clock carry over,
// and lines with the same time take effect in the order written. expect and load are handled here;
// other verbs go through ParseScript and RunScript. A failed ASSERT leaves this function and skips
// the rest of the script, while a failed EXPECT lets later lines run.
void RunScenario(const Scenario& scenario) {
    SystemConfiguration configuration;
    // A scenario on plain defaults has an empty std::function, and calling that would throw.
    if (scenario.setup) scenario.setup(configuration);
    Simulator simulator(configuration);
    std::istringstream lines(scenario.script);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string where =
            std::string(scenario.name) + ", line " + std::to_string(number) + ": " + Trim(line);
        std::istringstream words(line);
        long long time = 0;
        std::string verb;
        // A line that lacks a time followed by a word, such as a blank one, is skipped.
        if (!(words >> time >> verb)) continue;
        if (verb == "expect" || verb == "load") {
            // Moves the clock first so that changes due by then have happened: "2000 expect High 1
            // strobing" must see the strobe that starts one second after the press at 1000.
            simulator.advanceTo(time);
            std::string rest;
            std::getline(words, rest);
            if (verb == "load") {
                std::istringstream parts(rest);
                std::string kind, n;
                double amps = 0;
                parts >> kind >> n >> amps;
                // Scripts give loads in amps and the simulator takes milliamps: 10 becomes 10000.
                simulator.setLoad(Output(kind + " " + n), static_cast<Milliamps>(amps * 1000));
                continue;
            }
            std::istringstream items(rest);
            std::string item;
            while (std::getline(items, item, ';'))
                Check(simulator, Trim(item), where);
            continue;
        }
        const ParsedScript parsed = ParseScript(line);
        ASSERT_FALSE(parsed.problem.any()) << where << ": " << parsed.problem.message();
        std::string output;
        // A clock change due at the event's own time comes before the event. With a 30 second
        // timeout started at 0, a press at 30000 finds High 1 already off and switches it on.
        const ScriptProblem problem = RunScript(simulator, parsed.events, false, output);
        ASSERT_FALSE(problem.any()) << where << ": " << problem.message();
    }
}

// Outputs without a load line draw 5 A, so three that are on give "current 15". At the default
// limit step a total of 80 A is allowed, while 83 or 85 is not. On page 1, keys 1 to 6 drive High
// 1 to 6 and keys 7 to 12 drive Low 1 to 6 unless setup changes them.
const Scenario kScenarios[] = {
    {"StartsWithEverythingOff", nullptr,
     "0 expect ignition on; page 1; current 0; lit none; High 1 off; Low 6 off"},
    {"LatchedFunctionsToggleOnEachPress",
     [](SystemConfiguration& c) {
         Settings(c, "High 2").function = 1;
         Settings(c, "High 3").function = 2;
     },
     R"(0 press 1
      10 release 1
      20 press 2
      30 release 2
      40 press 3
      40 expect High 1 on; High 2 flashing; High 3 strobing; lit 1 2 3; current 15
      50 release 3
      60 press 1
      70 release 1
      70 expect High 1 off; High 2 flashing; lit 2 3)"},
    {"HoldToStrobeStrobesWhileHeldFromOneSecond",
     [](SystemConfiguration& c) { Settings(c, "High 1").function = 3; },
     R"(1000 press 1
      1999 expect High 1 on
      2000 expect High 1 strobing; lit 1
      2500 release 1
      2500 expect High 1 on
      3000 press 1
      3100 release 1
      3100 expect High 1 off
      4000 press 1
      4500 release 1
      6000 expect High 1 on)"},
    {"DimmingMovesTheLevelWhileHeld",
     [](SystemConfiguration& c) { Settings(c, "High 1").function = 4; },
     R"(0 load High 1 10
      0 press 1
      500 expect High 1 on; current 10
      599 expect High 1 on
      600 expect High 1 dimmed 90%; current 9; lit 1
      1400 expect High 1 dimmed 10%; current 1
      1500 expect High 1 dimmed 20%
      2300 expect High 1 on
      2400 expect High 1 dimmed 90%
      2450 release 1
      9000 expect High 1 dimmed 90%; current 9
      9000 press 1
      9000 expect High 1 off
      9100 release 1
      9200 press 1
      9200 expect High 1 on)"},
    {"MomentaryFunctionsLastWhileAKeyIsHeld",
     [](SystemConfiguration& c) {
         Settings(c, "High 1").function = 5;
         Settings(c, "High 2").function = 6;
         Settings(c, "High 3").function = 7;
         Settings(c, "High 4").function = 8;  // no list entry: acts as on when pressed
         // High 1 now has two keys and stays on until the last is up: key 1 goes at 200, key 5 at
         // 300. Lights follow the outputs, so key 5 is lit at 0 without being pressed.
         Drive(c, 1, 5, {"High 1"});
     },
     R"(0 press 1
      0 press 2
      0 press 3
      0 press 4
      0 expect High 1 on; High 2 flashing; High 3 strobing; High 4 on; lit 1 2 3 4 5
      100 press 5
      200 release 1
      200 expect High 1 on
      300 release 5
      300 expect High 1 off; High 2 flashing
      400 release 2
      400 release 3
      400 release 4
      400 expect High 2 off; High 3 off; High 4 off; lit none)"},
    {"ALatchedAndAMomentaryOutputOnOneKey",
     [](SystemConfiguration& c) {
         Settings(c, "Low 1").function = 5;
         // One press acts on each output by that output's own function. At 600 High 1 toggles off
         // while Low 1 comes on.
         Drive(c, 1, 1, {"High 1", "Low 1"});
     },
     R"(0 press 1
      0 expect High 1 on; Low 1 on; current 10
      500 release 1
      500 expect High 1 on; Low 1 off; lit 1
      600 press 1
      600 expect High 1 off; Low 1 on
      700 release 1
      700 expect High 1 off; Low 1 off; lit none)"},
    {"IgnitionOffSwitchesOffWhatRunsWithIt",
     [](SystemConfiguration& c) {
         Settings(c, "High 2").powerState = 1;
         // High 3 needs a fresh press once the ignition is back: key 3 is still down at 400, yet
         // High 3 stays off until the press at 600.
         Settings(c, "High 3").function = 5;
     },
     R"(0 press 1
      0 release 1
      0 press 2
      0 release 2
      0 press 3
      100 ignition off
      100 expect ignition off; High 1 off; High 2 on; High 3 off; lit 2
      200 release 3
      300 press 1
      300 press 3
      300 expect High 1 off; High 3 off
      400 release 1
      400 ignition on
      400 expect High 1 off; High 2 on; High 3 off
      500 release 3
      600 press 3
      600 expect High 3 on)"},
    {"MemorisedStateAcrossTwoIgnitionCycles",
     [](SystemConfiguration& c) {
         Settings(c, "High 1").memorisedState = 1;
         Settings(c, "High 2").memorisedState = 1;
         // Held from 0 to 1000, key 2 dims by 10% at 600, 700, 800, 900 and 1000, which gives 50%.
         // The level has to survive several cycles, so a restored state must be remembered again.
         Settings(c, "High 2").function = 4;
     },
     R"(0 press 1
      0 release 1
      0 press 2
      1000 release 2
      1000 press 3
      1000 release 3
      1000 expect High 2 dimmed 50%; High 3 on
      2000 ignition off
      2000 expect High 1 off; High 2 off; High 3 off
      3000 ignition on
      3000 expect High 1 on; High 2 dimmed 50%; High 3 off
      4000 ignition off
      5000 ignition on
      5000 expect High 1 on; High 2 dimmed 50%
      5000 press 1
      5000 release 1
      6000 ignition off
      7000 ignition on
      7000 expect High 1 off; High 2 dimmed 50%)"},
    {"TimeoutSwitchesALatchedOutputOff",
     [](SystemConfiguration& c) {
         // The time counts from the latest switch-on. On at 40000, off at 50000 and on again at
         // 60000, High 1 goes off at 90000; a timer left over from 40000 would end it at 70000.
         Settings(c, "High 1").timeout = 1;  // 30 seconds
         Settings(c, "High 2").timeout = 6;  // 5 minutes
     },
     R"(0 press 1
      0 release 1
      0 press 2
      0 release 2
      29999 expect High 1 on
      30000 expect High 1 off; High 2 on
      40000 press 1
      40000 release 1
      50000 press 1
      50000 release 1
      60000 press 1
      60000 release 1
      89999 expect High 1 on
      90000 expect High 1 off
      299999 expect High 2 on
      300000 expect High 2 off)"},
    {"TheTimeoutStartsAgainWhenTheIgnitionRestores",
     [](SystemConfiguration& c) {
         // Restored at 25000, High 1 gets a full 30 seconds and goes off at 55000, not at 35000 as
         // the 10 seconds left before the ignition went off would give.
         Settings(c, "High 1").timeout = 1;
         Settings(c, "High 1").memorisedState = 1;
     },
     R"(0 press 1
      0 release 1
      20000 ignition off
      25000 ignition on
      54999 expect High 1 on
      55000 expect High 1 off)"},
    {"AClockChangeAtAnEventsTimeComesFirst",
     [](SystemConfiguration& c) { Settings(c, "High 1").timeout = 1; },
     R"(0 press 1
      0 release 1
      30000 press 1
      30000 expect High 1 on
      30000 release 1
      59999 expect High 1 on)"},
    {"OverTheLimitTheLowestPriorityIsShedAndComesBack",
     [](SystemConfiguration& c) {
         // High 1 has the highest priority of the three, then High 2. The third 30 A makes 90, so
         // High 3 is shed although it came on first, and its key goes dark.
         Drive(c, 1, 1, {"High 1"});
         Drive(c, 1, 2, {"High 2"});
         Drive(c, 1, 3, {"High 3"});
     },
     R"(0 load High 1 30
      0 load High 2 30
      0 load High 3 30
      0 press 3
      0 release 3
      0 press 2
      0 release 2
      100 press 1
      100 release 1
      100 expect High 1 on; High 2 on; High 3 shed; current 60; lit 1 2
      200 press 1
      200 release 1
      200 expect High 1 off; High 2 on; High 3 on; current 60)"},
    {"SheddingGoesOnUntilTheTotalIsWithinTheLimit",
     [](SystemConfiguration& c) {
         // With High 4's default 5 A the sum is 100. Low 1 has rank 6 and goes first, leaving 85;
         // High 4 has rank 3 and goes next, leaving 80, where shedding stops.
         Drive(c, 1, 1, {"High 1", "High 2", "High 3", "Low 1"});
     },
     R"(0 load High 1 60
      0 load High 2 10
      0 load High 3 10
      0 load Low 1 15
      0 press 4
      0 release 4
      0 expect current 5
      100 press 1
      100 expect High 1 on; High 2 on; High 3 on; Low 1 shed; High 4 shed; current 80)"},
    {"ComingBackStopsAtTheFirstThatDoesNotFit",
     [](SystemConfiguration& c) {
         // High 3's 5 A would fit beside High 1's 50, but High 2 ranks higher and its 40 doesn't
         // fit, so both stay shed. With High 1 at 45 the sum is 85, still too much; at 40 it is 80
         // and High 2 returns.
         Drive(c, 1, 1, {"High 1", "High 2", "High 3"});
         Drive(c, 1, 2, {"Low 1"});
     },
     R"(0 load High 1 50
      0 load High 2 40
      0 load High 3 5
      0 load Low 1 20
      0 press 2
      0 release 2
      0 press 1
      0 release 1
      0 expect High 1 on; High 2 shed; High 3 shed; Low 1 shed; current 50
      100 load High 1 45
      100 expect High 2 shed; High 3 shed; current 45
      200 load High 1 40
      200 expect High 2 on; High 3 shed; Low 1 shed; current 80)"},
    {"ADimmedOutputDrawsItsLevelAgainstTheLimit",
     [](SystemConfiguration& c) {
         // High 1 counts at its dimmed draw: 80% of 50 A plus Low 6's 40 makes 80 and fits. On the
         // way up again, 90% makes 45 plus 40, and Low 6 is shed once more.
         Settings(c, "High 1").function = 4;
         Drive(c, 1, 2, {"Low 6"});
     },
     R"(0 load High 1 50
      0 load Low 6 40
      0 press 2
      0 release 2
      0 press 1
      0 expect High 1 on; Low 6 shed; current 50
      700 expect High 1 dimmed 80%; Low 6 on; current 80
      800 expect High 1 dimmed 70%; current 75; Low 6 on
      1500 expect High 1 dimmed 20%
      2200 expect High 1 dimmed 90%; Low 6 shed; current 45
      2300 release 1)"},
    {"ATimedOutOutputThatWasShedGoesOff",
     [](SystemConfiguration& c) {
         // Being shed doesn't stop the timeout. Low 6 came on at 0 and goes off at 30000, so it
         // stays off when High 1 frees its 70 A at 40000.
         Settings(c, "Low 6").timeout = 1;
         Drive(c, 1, 1, {"High 1"});
     },
     R"(0 load High 1 70
      0 load Low 6 20
      0 press 12
      0 release 12
      10000 press 1
      10000 release 1
      10000 expect Low 6 shed
      30000 expect Low 6 off
      40000 press 1
      40000 release 1
      40000 expect Low 6 off; current 0)"},
    {"APressOnAShedOutputSwitchesItOff",
     [](SystemConfiguration& c) {
         // Low 5 goes off when its key is released and Low 6 when its key is pressed again, though
         // both are shed. Neither returns when High 1 goes off.
         Settings(c, "Low 5").function = 5;
         Drive(c, 1, 1, {"High 1"});
     },
     R"(0 load High 1 78
      0 press 12
      0 release 12
      0 press 11
      0 press 1
      0 expect Low 5 shed; Low 6 shed; current 78
      100 release 11
      100 press 12
      100 release 12
      100 release 1
      100 press 1
      100 expect Low 5 off; Low 6 off; High 1 off; current 0)"},
    {"OpenCircuitOnlyWithTheTestEnabled",
     [](SystemConfiguration& c) {
         // 0 enables the test and the default of 1 disables it. High 2 is tested but has a load;
         // High 3 has no load but isn't tested, so both show plain on.
         Settings(c, "High 1").openCircuitTestOff = 0;
         Settings(c, "High 2").openCircuitTestOff = 0;
     },
     R"(0 load High 1 0
      0 load High 3 0
      0 press 1
      0 press 2
      0 press 3
      0 expect open High 1; High 2 on; High 3 on)"},
    {"PagesWrapAndAReleaseFindsItsKey",
     [](SystemConfiguration& c) {
         c.buttonPadSettings.pageCount = 3;
         // Key 1 goes down on page 2 and comes up on page 1. The release must reach High 5, which
         // page 2 gave it, and leave High 1 alone. Meanwhile key 5 of page 1 is lit, since it
         // drives High 5 by default.
         Settings(c, "High 5").function = 5;
         Drive(c, 2, 1, {"High 5"});
         Drive(c, 3, 1, {"High 6"});
     },
     R"(0 page down
      0 expect page 3
      0 page up
      0 page up
      0 expect page 2
      0 press 1
      0 expect High 5 on; lit 1
      100 page down
      100 expect page 1; lit 5
      200 release 1
      200 expect High 5 off; High 1 off
      300 page down
      300 press 1
      300 expect High 6 on; page 3)"},
    {"TheSecondModulesOutputsNeedTwoModules",
     [](SystemConfiguration& c) {
         Drive(c, 1, 1, {"High 1", "High 7", "Low 12"});
         c.systemSettings.currentLimitStep = 10;
     },
     R"(0 press 1
      0 expect High 1 on; current 5
      0 release 1)"},
};

class SimulatorScenario : public testing::TestWithParam<Scenario> {};

TEST_P(SimulatorScenario, ShowsWhatTheScriptExpects) {
    RunScenario(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rules, SimulatorScenario, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             // gtest needs unique names made of letters, digits and underscores,
                             // so scenario names must keep to that.
                             return std::string(info.param.name);
                         });

TEST(Simulator, TwoModulesReachTheSecondModulesOutputsAndLimit) {
    SystemConfiguration c;
    c.systemSettings.twoModules = 1;
    c.systemSettings.currentLimitStep = 10;  // 180 A
    Drive(c, 1, 1, {"High 1", "High 7", "Low 12"});
    Simulator s(c);
    // Low 12 has the lowest priority and would be the first shed, so its staying on at 5 + 5 + 100
    // = 110 A shows the raised limit at work.
    s.setLoad(Output("Low 12"), 100'000);
    s.press(1);
    EXPECT_EQ(StateText(s.status(Output("High 7"))), "on");
    EXPECT_EQ(StateText(s.status(Output("Low 12"))), "on");
    EXPECT_EQ(AmpsText(s.total()), "110");
    EXPECT_EQ(s.limitAmps(), 180);
}

TEST(Simulator, KeysCannotBePressedTwiceOrReleasedUnpressed) {
    Simulator s;
    EXPECT_EQ(s.release(1), KeyRefusal::NotHeld);
    EXPECT_EQ(s.press(1), KeyRefusal::None);
    EXPECT_EQ(s.press(1), KeyRefusal::AlreadyHeld);
    EXPECT_EQ(s.press(13), KeyRefusal::NoSuchKey);
    EXPECT_EQ(s.press(0), KeyRefusal::NoSuchKey);
}

TEST(Simulator, TheClockGoesStraightToEachChange) {
    SystemConfiguration c;
    Settings(c, "High 1").function = 4;
    Settings(c, "High 2").timeout = 2;
    Simulator s(c);
    EXPECT_FALSE(s.nextChange());
    s.press(2);
    s.release(2);
    EXPECT_EQ(s.nextChange(), 60'000);
    s.press(1);
    // The nearest change wins: dimming starts 600 ms after the press at 0, long before High 2's
    // timeout at 60000.
    EXPECT_EQ(s.nextChange(), 600);
    s.advanceTo(650);
    // Steps keep to the times set by the press, so after 650 the next is 700, not 750.
    EXPECT_EQ(s.nextChange(), 700);
    s.release(1);
    EXPECT_EQ(s.nextChange(), 60'000);
    s.advanceTo(100);  // not backwards
    EXPECT_EQ(s.now(), 650);
}

TEST(Simulator, StateChangesNameTheirCauseAndTheTotalThatWentOver) {
    SystemConfiguration c;
    Settings(c, "High 1").timeout = 1;
    Simulator s(c);
    s.setLoad(Output("High 1"), 50'000);
    s.setLoad(Output("Low 1"), 36'000);
    s.press(7);  // Low 1
    // Low 1's 36 A and High 1's 50 A make 86, so this press switches High 1 on and then sheds Low
    // 1. When High 1 times out at 30000, Low 1 comes back.
    s.press(1);
    s.release(1);
    s.advanceTo(30'000);
    const std::vector<StateChange> changes = s.takeChanges();
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0].cause, Cause::Press);
    EXPECT_EQ(changes[1].output, Output("High 1"));  // on, and in the same press:
    EXPECT_EQ(changes[1].cause, Cause::Press);
    EXPECT_EQ(changes[2].output, Output("Low 1"));
    EXPECT_EQ(changes[2].cause, Cause::Shed);
    // The entry keeps the total that caused the shedding, 86 A, not the 50 A left after it.
    EXPECT_EQ(AmpsText(changes[2].total), "86");
    EXPECT_EQ(changes[3].cause, Cause::Timeout);
    EXPECT_EQ(changes[3].time, 30'000);
    EXPECT_EQ(changes[4].cause, Cause::Restored);
    EXPECT_TRUE(s.takeChanges().empty());
}

TEST(Simulator, AnEditKeepsWhatStillAppliesAndSwitchesOffWhatChanged) {
    SystemConfiguration c;
    c.systemSettings.twoModules = 1;
    c.buttonPadSettings.pageCount = 3;
    Drive(c, 1, 1, {"High 1", "High 2", "High 7"});
    Simulator s(c);
    s.pageUp();
    s.pageUp();
    s.pageUp();  // back to page 1
    s.press(1);
    s.release(1);
    // Leaves page 3 showing, which the edit to two pages removes; the simulator must then show
    // page 2, index 1.
    s.pageDown();  // page 3
    SystemConfiguration edited = c;
    edited.systemSettings.twoModules = 0;
    edited.systemSettings.outputs[Output("High 2")].function = 1;
    // Swaps the ranks of High 1 and Low 12, 0 and 23, so each rank still occurs once.
    edited.systemSettings.outputs[Output("High 1")].priority = 23;
    edited.systemSettings.outputs[Output("Low 12")].priority = 0;
    edited.buttonPadSettings.pageCount = 2;
    s.setConfiguration(edited);
    EXPECT_EQ(StateText(s.status(Output("High 1"))), "on");
    EXPECT_EQ(StateText(s.status(Output("High 2"))), "off");
    EXPECT_EQ(StateText(s.status(Output("High 7"))), "off");
    EXPECT_EQ(s.page(), 1);
}

TEST(Simulator, ResetStartsAgainAndKeepsTheLoads) {
    Simulator s;
    s.setLoad(0, 12'500);
    s.press(1);
    s.setIgnition(false);
    s.advanceTo(5000);
    // Key 1 is still down, the ignition off and the clock at 5000, so reset has to undo all three.
    // The 12.5 A load is the one thing set here that it keeps.
    s.reset();
    EXPECT_EQ(s.now(), 0);
    EXPECT_TRUE(s.ignition());
    EXPECT_FALSE(s.held(1));
    EXPECT_EQ(s.status(0).state, State::Off);
    EXPECT_EQ(s.load(0), 12'500);
}

}  // namespace
}  // namespace vnk::sim
