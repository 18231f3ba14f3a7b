// The Try it tab's state: the engine's states in the editor's words, the clock in real time, the
// log, the loads kept per file, and edits followed while it runs.
#include <gtest/gtest.h>

#include <functional>

#include "configuration_io.h"
#include "editing_session.h"

namespace vnk::editor {
namespace {

// Plays a driver's actions against the session's TryIt object and compares the page it reports.
// Presses, ignition changes, loads and elapsed time go in through TryIt, edits go in through the
// EditingSession, and each page() call returns a snapshot that has to be taken again after the
// next action. Keys are pressed by number from 1, while outputs, pages and edited keys are counted
// from 0. Find matches a row by its exact name and gives null for an output the page doesn't list;
// its pointer reaches into the page passed in, so a temporary page serves only within one
// expression.
const TryItOutputState* Find(const TryItPageState& page, const std::string& name) {
    for (const TryItOutputState& output : page.outputs)
        if (output.name == name) return &output;
    return nullptr;
}

TEST(TryIt, ShowsTheKeypadAndTheOutputsInUseInTheEditorsWords) {
    EditingSession session;
    session.setOutputSetting(1, OutputField::Function, 1);  // High 2 flashing
    TryIt& tryIt = session.tryIt();
    tryIt.press(2);
    TryItPageState page = tryIt.page();
    EXPECT_EQ(page.title, "Try it");
    EXPECT_EQ(page.pageKeyText, "Page 1 of 1");
    EXPECT_EQ(page.keypadName, "Keypad, page 1");
    ASSERT_EQ(page.keys.size(), 12u);
    // The keys are stored from 0, so the key pressed as 2 is keys[1].
    EXPECT_EQ(page.keys[1].name, "Button 2");
    EXPECT_TRUE(page.keys[1].lit);
    EXPECT_TRUE(page.keys[1].held);
    EXPECT_FALSE(page.keys[0].lit);
    EXPECT_EQ(page.keys[1].description, "Button 2: " + page.keys[1].iconName + ", lit");
    EXPECT_EQ(page.outputColumns,
              (std::vector<std::string>{"Output", "State", "Current", "Load (A)"}));
    ASSERT_EQ(page.outputs.size(), 12u);  // one module: what page 1's keys drive
    const TryItOutputState* high2 = Find(page, "High 2");
    ASSERT_TRUE(high2);
    EXPECT_EQ(high2->state, "flashing");
    EXPECT_EQ(high2->look, "flashing");
    EXPECT_TRUE(high2->glowing);
    EXPECT_EQ(high2->currentText, "5 A");
    EXPECT_EQ(high2->loadName, "Load of High 2 (A)");
    EXPECT_EQ(high2->description, "High 2: flashing, 5 A");
    EXPECT_EQ(page.currentText, "5 A of 80 A");
    // 5 A of 80 A is 62.5 thousandths, which the page gives as the whole number 62.
    EXPECT_EQ(page.currentPermille, 62);
    // The clock was never started, so the press is stamped 0.0 s. Output changes are logged while
    // paused too.
    EXPECT_EQ(page.log, std::vector<std::string>{"0.0 s: High 2 flashing"});
    EXPECT_EQ(page.announcement, "0.0 s: High 2 flashing");
    EXPECT_EQ(page.clockText, "0.0 s");
    EXPECT_EQ(page.runText, "Run");
}

TEST(TryIt, TheClockRunsOnlyWhileRunningAndTenTimesFasterAtTen) {
    EditingSession session;
    TryIt& tryIt = session.tryIt();
    session.setOutputSetting(0, OutputField::Timeout, 1);  // 30 seconds
    // High 1 comes on at clock zero while paused, so its timeout falls due at exactly 30,000 ms of
    // the clock.
    tryIt.press(1);
    tryIt.release(1);
    tryIt.elapse(1000);
    EXPECT_EQ(tryIt.page().time, 0);
    // While paused there is no next change to wait for, even though a timeout is pending.
    EXPECT_FALSE(tryIt.realMsUntilNextChange());
    tryIt.run();
    EXPECT_EQ(tryIt.page().runText, "Pause");
    EXPECT_EQ(tryIt.realMsUntilNextChange(), 30'000);
    tryIt.elapse(1234);
    EXPECT_EQ(tryIt.page().clockText, "1.2 s");
    tryIt.setSpeed(10);
    // 30,000 less the 1,234 ms already run leaves 28,766 ms, or 2,876.6 ms of real time at ten
    // times the speed. Rounded down, a wait of 2,876 ms would bring the clock to 29,994 ms, and
    // the timeout would not have come yet.
    EXPECT_EQ(tryIt.realMsUntilNextChange(), 2877);  // 28,766 ms of the clock, rounded up
    // Adds 28,770 ms to the clock, which then stands at 30,004 ms, just past the timeout.
    tryIt.elapse(2877);
    TryItPageState page = tryIt.page();
    EXPECT_EQ(Find(page, "High 1")->state, "off");
    EXPECT_EQ(page.log.back(), "30.0 s: High 1 off: timeout of 30 seconds");
    // One real minute is ten on the clock: 30,004 + 600,000 = 630,004 ms, shown with minutes. The
    // next step adds an hour and brings in the hours field.
    tryIt.elapse(60'000);
    EXPECT_EQ(tryIt.page().clockText, "10:30.0");
    tryIt.elapse(360'000);
    EXPECT_EQ(tryIt.page().clockText, "1:10:30.0");
    tryIt.pause();
    tryIt.elapse(1000);
    EXPECT_EQ(tryIt.page().clockText, "1:10:30.0");
}

TEST(TryIt, TheLogSaysWhyAnOutputWasShedAndWhenItCameBack) {
    EditingSession session;
    TryIt& tryIt = session.tryIt();
    tryIt.setLoad(0, 50);   // High 1
    tryIt.setLoad(12, 36);  // Low 1
    // Key 7 switches on Low 1, whose 36 A fits the limit alone. Only with High 1's 50 A added does
    // the sum reach 86 A and something have to be shed.
    tryIt.press(7);
    tryIt.release(7);
    tryIt.run();
    tryIt.elapse(12'400);
    tryIt.press(1);
    // One press can cause several log entries; the announcement joins those of the latest action,
    // while the log keeps them apart.
    EXPECT_EQ(tryIt.page().announcement,
              "12.4 s: High 1 on. 12.4 s: Low 1 shed: 86 A over the 80 A limit");
    tryIt.release(1);
    EXPECT_EQ(tryIt.page().announcement, "");  // the release changed nothing
    // The second press switches High 1 off, so the draw without Low 1 falls to 0 A and its 36 A
    // fits again. A shed output returns without its own key being pressed.
    tryIt.press(1);
    EXPECT_EQ(tryIt.page().log.back(), "12.4 s: Low 1 on again, within the 80 A limit");
    tryIt.setIgnition(false);
    const TryItPageState page = tryIt.page();
    EXPECT_EQ(page.ignitionText, "Ignition off");
    // The cause is logged before its effect. High 1 was already off, so Low 1 is the one output
    // that adds a line here.
    EXPECT_EQ(page.log[page.log.size() - 2], "12.4 s: Ignition off");
    EXPECT_EQ(page.log.back(), "12.4 s: Low 1 off: ignition off");
}

TEST(TryIt, FollowsEditsWhileItRuns) {
    EditingSession session;
    TryIt& tryIt = session.tryIt();
    tryIt.press(1);
    tryIt.release(1);
    tryIt.press(2);
    tryIt.release(2);
    // The edits arrive while both outputs are on: the one whose function changes goes off, and
    // High 1 stays on although its key gains another output.
    session.setOutputSetting(1, OutputField::Function, 2);  // High 2: its function changed
    session.setButtonDrives(0, 0, 18, true);                // page 1, key 1 also drives Low 7
    session.setTwoModules(true);
    session.setPageCount(2);
    const TryItPageState page = tryIt.page();
    EXPECT_EQ(Find(page, "High 1")->state, "on");
    EXPECT_EQ(Find(page, "High 2")->state, "off");
    EXPECT_TRUE(Find(page, "Low 7"));
    EXPECT_EQ(page.pageKeyText, "Page 1 of 2");
    // The later edits, to the key, the modules and the page count, add no line after this one.
    EXPECT_EQ(page.log.back(), "0.0 s: High 2 off");
}

TEST(TryIt, LoadsAreKeptAsARecordAndNewOrLoadStartsAfresh) {
    EditingSession session;
    TryIt& tryIt = session.tryIt();
    tryIt.setLoad(0, 12.5);
    tryIt.setLoad(23, 300);  // above the most a load can be
    tryIt.setLoad(5, -2);
    const std::string record = tryIt.loadsRecord();
    // The record holds 24 loads in output order, High 1 to High 12 and then Low 1 to Low 12. 300 A
    // is brought down to 200, -2 A up to 0, and outputs that were not set carry 5.
    EXPECT_EQ(record, "12.5,5,5,5,5,0,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,200");
    tryIt.press(1);
    tryIt.run();
    tryIt.elapse(5000);

    session.newDocument();
    TryItPageState page = tryIt.page();
    EXPECT_EQ(page.time, 0);
    EXPECT_TRUE(page.log.empty());
    EXPECT_EQ(Find(page, "High 1")->state, "off");
    // The loads are the plan's, and New's plan sets none.
    EXPECT_EQ(Find(page, "High 1")->load, 5);

    tryIt.restoreLoads("");
    EXPECT_EQ(Find(tryIt.page(), "High 1")->load, 5);
    tryIt.restoreLoads(record);
    EXPECT_EQ(tryIt.loadsRecord(), record);
    // A field that can't be read costs only its own output: x, the blank and 1e400, which is too
    // large for a double, come out as 5, and the 8 after them still lands on the fifth output.
    tryIt.restoreLoads("7,x,,1e400,8");
    EXPECT_EQ(tryIt.loadsRecord().substr(0, 10), "7,5,5,5,8,");
}

TEST(TryIt, FlashesKeepTheirPaceInRealTimeAtEitherSpeed) {
    EditingSession session;
    session.setOutputSetting(0, OutputField::Function, 1);  // High 1 flashing
    session.setOutputSetting(1, OutputField::Function, 2);  // High 2 strobing
    TryIt& tryIt = session.tryIt();
    tryIt.press(1);
    tryIt.press(2);
    tryIt.run();
    tryIt.setSpeed(10);
    tryIt.elapse(50);  // 0.5 s of the clock, 50 ms of real time: both still in their first flash
    TryItPageState page = tryIt.page();
    EXPECT_EQ(page.clockText, "0.5 s");
    EXPECT_TRUE(Find(page, "High 1")->glowing);
    EXPECT_TRUE(Find(page, "High 2")->glowing);
    // Now 150 ms of real time but 1.5 s of the clock. The strobe has gone dark while the slower
    // flash is still in its first glow, so the pattern follows real time and not the faster clock.
    tryIt.elapse(100);
    page = tryIt.page();
    EXPECT_TRUE(Find(page, "High 1")->glowing);
    EXPECT_FALSE(Find(page, "High 2")->glowing);
    tryIt.elapse(400);
    EXPECT_FALSE(Find(tryIt.page(), "High 1")->glowing);
    // High 3 was never pressed. It must be listed and dark, so the null check comes first.
    EXPECT_TRUE(Find(tryIt.page(), "High 3") && !Find(tryIt.page(), "High 3")->glowing);
}

// An edit that changes an output, or takes it off every key of the pages in use, switches it
// off for good: the ignition coming on does not bring it back, whether it was on or off at the
// edit, and nothing left unlisted draws current.
TEST(TryIt, AnOutputAnEditChangedStaysOffWhateverTheIgnition) {
    // Numbers count the High outputs first: High n is n - 1 and Low n is n + 11, so Low 6 is 17.
    constexpr int kHigh1 = 0, kHigh2 = 1, kHigh7 = 6, kLow6 = 17;
    struct Case {
        const char* name;
        std::function<void(EditingSession&)> setup;  // before the key is pressed
        const char* output;
        std::function<void(EditingSession&)> edit;
        const char* state;  // after the edit, and after the ignition comes on again
        // Whether the page still has a row for the output. The state is compared only when it
        // does.
        bool listed;
        int keyPage = 0;  // the page whose key 1 switches it on
    };
    auto noSetup = [](EditingSession&) {};
    const Case cases[] = {
        {"nothing of it changed", noSetup, "High 1",
         [](EditingSession& s) { s.setOutputSetting(kHigh2, OutputField::Function, 1); }, "on",
         true},
        {"its priority", noSetup, "High 1",
         [](EditingSession& s) { s.setOutputSetting(kHigh1, OutputField::Priority, 9); }, "on",
         true},
        {"its function", noSetup, "High 1",
         [](EditingSession& s) { s.setOutputSetting(kHigh1, OutputField::Function, 1); }, "off",
         true},
        {"its power state", noSetup, "High 1",
         [](EditingSession& s) { s.setOutputSetting(kHigh1, OutputField::PowerState, 1); }, "off",
         true},
        {"its power state and back", noSetup, "High 1",
         [](EditingSession& s) {
             // Setting the value back leaves the configuration as it was, yet the output stays
             // off: the first edit already switched it off, and the second is no reason to switch
             // it on.
             s.setOutputSetting(kHigh1, OutputField::PowerState, 1);
             s.setOutputSetting(kHigh1, OutputField::PowerState, 0);
         },
         "off", true},
        {"its power state, undone", noSetup, "High 1",
         [](EditingSession& s) {
             s.setOutputSetting(kHigh1, OutputField::PowerState, 1);
             s.undo();
         },
         "off", true},
        {"its timeout", noSetup, "High 1",
         [](EditingSession& s) { s.setOutputSetting(kHigh1, OutputField::Timeout, 2); }, "off",
         true},
        {"one module", [](EditingSession& s) { s.setTwoModules(true); }, "High 7",
         [](EditingSession& s) { s.setTwoModules(false); }, "", false},
        {"one module and two again", [](EditingSession& s) { s.setTwoModules(true); }, "High 7",
         [](EditingSession& s) {
             s.setTwoModules(false);
             s.setTwoModules(true);
         },
         "off", true},
        {"its key drives another output", noSetup, "High 1",
         [](EditingSession& s) {
             s.setButtonDrives(0, 0, kHigh1, false);
             s.setButtonDrives(0, 0, kHigh2, true);
         },
         "", false},
        {"its key drives it no more, another key still does",
         [](EditingSession& s) { s.setButtonDrives(0, 1, kHigh1, true); }, "High 1",
         [](EditingSession& s) { s.setButtonDrives(0, 0, kHigh1, false); }, "on", true},
        {"its page beyond the page count",
         [](EditingSession& s) {
             s.setPageCount(2);
             // Takes Low 6 off page 1's key 12, so that page 2's key 1 is the only key left
             // driving it and dropping page 2 leaves it without one.
             s.setButtonDrives(0, 11, kLow6, false);
             s.setButtonDrives(1, 0, kLow6, true);
         },
         "Low 6", [](EditingSession& s) { s.setPageCount(1); }, "", false, 1},
        {"its page out of use and back",
         [](EditingSession& s) {
             s.setPageCount(2);
             s.setButtonDrives(0, 11, kLow6, false);
             s.setButtonDrives(1, 0, kLow6, true);
         },
         "Low 6",
         [](EditingSession& s) {
             s.setPageCount(1);
             s.setPageCount(2);
         },
         "off", true, 1},
    };
    for (const Case& c : cases) {
        // Every case runs twice, because an edit made with the ignition off must also cancel what
        // the ignition would otherwise bring back.
        for (const bool ignitionOnAtEdit : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (ignitionOnAtEdit ? ", ignition on" : ", ignition off"));
            EditingSession session;
            c.setup(session);
            // Key 1 of page 1 also drives High 7, which gives the module cases their key and the
            // others a second output whose draw has to add up.
            session.setButtonDrives(0, 0, kHigh7, true);
            // With every output set to be restored, one that stays off after the ignition returns
            // does so because of the edit, and one that was left alone has to come back on.
            for (int o = 0; o < kOutputCount; ++o)
                session.setOutputSetting(o, OutputField::MemorisedState, 1);  // restored
            TryIt& tryIt = session.tryIt();
            for (int p = 0; p < c.keyPage; ++p)
                tryIt.pageUp();
            tryIt.press(1);
            tryIt.release(1);
            // Goes back to page 1, so that a page taken out of use by the edit isn't the one
            // shown.
            for (int p = 0; p < c.keyPage; ++p)
                tryIt.pageDown();
            ASSERT_EQ(Find(tryIt.page(), c.output)->state, "on");

            // With one module only High 7's state matters; High 1 is on, off or gone per case.
            auto check = [&](const char* when) {
                SCOPED_TRACE(when);
                const TryItPageState page = tryIt.page();
                const TryItOutputState* output = Find(page, c.output);
                // An ASSERT here leaves only the lambda; the test goes on to its next step.
                ASSERT_EQ(output != nullptr, c.listed);
                if (output) {
                    EXPECT_EQ(output->state, c.state);
                }
                // No case sets a load, so each listed output that isn't off counts 5 A. An output
                // still drawing without a row would push the page's current above this sum.
                std::int64_t listedDraw = 0;
                for (const TryItOutputState& o : page.outputs)
                    listedDraw += o.state == "off" ? 0 : 5;
                EXPECT_EQ(page.current, static_cast<double>(listedDraw)) << page.currentText;
            };
            if (ignitionOnAtEdit) {
                c.edit(session);
                check("after the edit");
                tryIt.setIgnition(false);
            } else {
                // Nothing is checked between this edit and the ignition coming on, since the
                // ignition being off would itself explain an output that is off.
                tryIt.setIgnition(false);
                c.edit(session);
            }
            tryIt.setIgnition(true);
            check("after the ignition came on");
        }
    }
}

// A held dimming output's level moves without a line for each step, back to 100 % too.
TEST(TryIt, HoldingADimmingKeyLogsOnlyThePress) {
    EditingSession session;
    session.setOutputSetting(0, OutputField::Function, 4);  // High 1 dimming
    TryIt& tryIt = session.tryIt();
    tryIt.run();
    tryIt.press(1);
    tryIt.elapse(4200);  // down to 10 %, back to 100 % and down again: two cycles' worth
    EXPECT_EQ(Find(tryIt.page(), "High 1")->state, "dimmed 90%");
    tryIt.release(1);
    // The hold changed the level but left the output on, so a fresh press switches it off and
    // gives the second and last log line.
    tryIt.press(1);
    EXPECT_EQ(tryIt.page().log,
              (std::vector<std::string>{"0.0 s: High 1 on", "4.2 s: High 1 off"}));
}

}  // namespace
}  // namespace vnk::editor
