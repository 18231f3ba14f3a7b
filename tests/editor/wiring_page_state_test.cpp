// What the pages show of the wiring plan: the selected output's fields and figures, the names on
// tiles, the output map and in Try it, the pad's warning and the Wiring view.
#include <gtest/gtest.h>

#include <algorithm>

#include "editing_session.h"
#include "number_text.h"
#include "plan_file.h"
#include "wiring_plan.h"

namespace vnk::editor {
namespace {

// Checks that one wiring plan, held by the session, shows alike wherever it appears. The tests
// change the plan through the session, with typed text, list choices, check boxes or a plan text,
// and then ask for a page state: the outputs page, the pad page, Try it or the Wiring view. Each
// state is a snapshot, so it is fetched again after a change. Typed runs are read in the plan's
// current unit, which is why the order of unit changes and entries matters. Texts joins the
// fields' labels and contents so that one comparison covers both, and their order.
std::vector<std::string> Texts(const OutputPlanState& plan) {
    std::vector<std::string> texts;
    for (const PlanTextField& field : plan.fields)
        texts.push_back(field.label + "=" + field.text);
    return texts;
}

// High 1: "Light bar", 20 A over 4 m, the issue's own example.
void PlanLightBar(EditingSession& session) {
    // The run is entered as 4, so this has to be called while the plan is in metres. An ASSERT
    // that fails here ends only this helper, not the test calling it.
    ASSERT_EQ(session.setOutputPlanText(0, "name", "Light bar").refusal, "");
    ASSERT_EQ(session.setOutputPlanText(0, "load", "20").refusal, "");
    ASSERT_EQ(session.setOutputPlanText(0, "run", "4").refusal, "");
}

TEST(WiringPageState, TheSelectedOutputsFieldsAndFiguresFollowItsPlan) {
    EditingSession session;
    OutputPlanState plan = session.outputsPage().plan;
    EXPECT_EQ(plan.heading, "Wiring of High 1");
    EXPECT_EQ(Texts(plan), (std::vector<std::string>{"Powers=", "Load (A)=", "Run (m)="}));
    // Without a load there is nothing to size a wire for, and one line giving the reason takes the
    // place of the figures.
    EXPECT_FALSE(plan.sized);
    EXPECT_EQ(plan.results, std::vector<std::string>{"not sized: no load set"});

    PlanLightBar(session);
    plan = session.outputsPage().plan;
    EXPECT_EQ(Texts(plan),
              (std::vector<std::string>{"Powers=Light bar", "Load (A)=20", "Run (m)=4"}));
    EXPECT_TRUE(plan.sized);
    // The lines are worked out from unrounded values: 0.97 V of 12 V is 8.1 % and leaves 11.03 V,
    // but 0.97 V times 20 A would be 19.4 W, not the 19.3 W shown.
    EXPECT_EQ(plan.results, (std::vector<std::string>{
                                "Wire: 12 AWG (4 mm\u00b2), by voltage drop",
                                "Fuse: 25 A blade, clear",
                                "Drop: 0.97 V, 8.1 %; 11.03 V at the load",
                                "Lost in the cable: 19.3 W",
                                "Longest run at this drop: 5.0 m",
                            }));

    // Leading with the metric size is how the pages show it, not an edit.
    const bool modified = session.isModified();
    ASSERT_EQ(session.chooseWiringEntry("lead", 1).refusal, "");
    EXPECT_EQ(session.isModified(), modified);
    EXPECT_EQ(session.outputsPage().plan.results[0], "Wire: 4 mm\u00b2 (12 AWG), by voltage drop");

    // In feet the run converts and the longest run is given in feet.
    session.chooseWiringEntry("unit", 1);
    plan = session.outputsPage().plan;
    EXPECT_EQ(plan.fields[2].label, "Run (ft)");
    // 4 m is 13.1234 ft, shown to two decimals.
    EXPECT_EQ(plan.fields[2].text, "13.12");
    // Converted from the unrounded length: 5.0 m would be 16.4 ft, so the metre figure above was
    // itself rounded up.
    EXPECT_EQ(plan.results.back(), "Longest run at this drop: 16.3 ft");

    session.setOutputPlanCheck(0, "critical", true);
    EXPECT_TRUE(session.outputsPage().plan.checks[0].checked);
    EXPECT_TRUE(session.plan().outputs[0].critical);
    session.setOutputPlanCheck(0, "engineSpace", true);
    EXPECT_TRUE(session.plan().outputs[0].engineSpace);
}

TEST(WiringPageState, TypedNumbersAreReadByTheCoreAndRefusalsSayWhy) {
    EditingSession session;
    struct Case {
        std::string field, typed, refusal;
        std::optional<double> kept;
    };
    // The rows run in order on one output in one session, so each starts from what the rows before
    // it left. A comma serves as the decimal sign and spaces around a number are ignored. -5 is
    // answered as something that isn't a number, while 250 is read and then found out of range.
    const Case cases[] = {
        {"load", " 12,5 ", "", 12.5},
        {"load", "", "", std::nullopt},
        {"load", "lots", "Type a number, such as 12.5, or nothing.", std::nullopt},
        {"load", "250", "A load is 0 to 200 A.", std::nullopt},
        {"load", "-5", "Type a number, such as 12.5, or nothing.", std::nullopt},
        {"run", "0", "A run is more than 0 and at most 10,000.", std::nullopt},
        {"run", "3.5", "", 3.5},
    };
    for (const Case& c : cases) {
        const Outcome outcome = session.setOutputPlanText(2, c.field, c.typed);
        EXPECT_EQ(outcome.refusal, c.refusal) << c.field << " " << c.typed;
        const auto& entry = session.plan().outputs[2];
        // Refused rows are not compared here; the two checks after the loop show that they changed
        // nothing.
        if (c.refusal.empty()) {
            EXPECT_EQ(c.field == "load" ? entry.load : entry.run, c.kept) << c.typed;
        }
    }
    // A refusal leaves what was kept before.
    EXPECT_EQ(session.plan().outputs[2].load, std::nullopt);
    EXPECT_EQ(session.plan().outputs[2].run, 3.5);
}

TEST(WiringPageState, TilesTheMapAndTryItNameWhatEachOutputPowers) {
    EditingSession session;
    PlanLightBar(session);
    const OutputsPageState outputs = session.outputsPage();
    EXPECT_EQ(outputs.tiles[0].caption, "High 1");
    EXPECT_EQ(outputs.tiles[0].loadName, "Light bar");
    // The caption keeps the output's own name, and the full name adds what it powers after a
    // middle dot. An output without a name in the plan has a full name equal to its caption.
    EXPECT_EQ(outputs.tiles[0].fullName, "High 1 \u00b7 Light bar");
    EXPECT_EQ(outputs.tiles[1].fullName, "High 2");
    const PadPageState pad = session.padPage();
    // The tick is looked up by its output number, so the test doesn't depend on the order of the
    // ticks.
    const auto high1 = std::find_if(pad.ticks.begin(), pad.ticks.end(),
                                    [](const OutputTickState& t) { return t.output == 0; });
    ASSERT_NE(high1, pad.ticks.end());
    EXPECT_EQ(high1->fullName, "High 1 \u00b7 Light bar");

    session.tryIt().press(1);
    const TryItPageState tryIt = session.tryIt().page();
    EXPECT_EQ(tryIt.outputs[0].name, "High 1 \u00b7 Light bar");
    // Try it draws the plan's 20 A without a load being set there.
    EXPECT_EQ(tryIt.outputs[0].currentText, "20 A");
    ASSERT_FALSE(tryIt.log.empty());
    EXPECT_EQ(tryIt.log.back(), "0.0 s: High 1 \u00b7 Light bar on");
}

TEST(WiringPageState, ThePadWarnsOfTheSelectedKeyOnlyWhenItsLoadsExceedTheLimit) {
    EditingSession session;
    session.setOutputPlanText(0, "load", "50");
    session.setOutputPlanText(1, "load", "45");
    // The two loads already add up to 95 A, but key 1 still drives High 1 alone, at 50 A. The
    // warning concerns one key's outputs, not the sum of the plan.
    EXPECT_EQ(session.padPage().loadWarning, "");
    // This form names no page or key and acts on the selected one, which is button 1 of page 1 in
    // a new session.
    session.setButtonDrives(1, true);  // button 1 now drives High 1 and High 2: 95 A
    EXPECT_EQ(session.padPage().loadWarning,
              "Page 1, button 1: its outputs draw 95 A, over the 80 A limit; pressing it will "
              "shed.");
    // Counted from 0, so this is button 2. It drives only High 2, and 45 A is within the limit.
    session.selectButton(1);
    EXPECT_EQ(session.padPage().loadWarning, "");
}

TEST(WiringPageState, TheWiringViewListsEveryOutputAndFeedOfTheSystem) {
    EditingSession session;
    PlanLightBar(session);
    WiringViewState view = session.wiringView();
    EXPECT_EQ(view.title, "Wiring");
    ASSERT_EQ(view.rows.size(), 13u);  // twelve outputs and the feed
    EXPECT_EQ(view.rows[0].cells[0], "High 1");
    EXPECT_EQ(view.rows[0].cells[4], "12 AWG");
    EXPECT_EQ(view.rows[0].cells[5], "4 mm\u00b2");
    EXPECT_EQ(view.rows[12].cells[0], "Feed");
    // A feed's row carries the feed's number, counted from 0, besides its cells.
    EXPECT_EQ(view.rows[12].feed, 0);
    ASSERT_EQ(view.feeds.size(), 1u);
    EXPECT_EQ(view.feeds[0].run.label, "Feed run (m)");
    EXPECT_EQ(view.loadSum, "Loads set: 20 A of the 80 A limit");
    EXPECT_EQ(view.notes.size(), 2u);
    EXPECT_EQ(view.lists[0].selected, 0);  // 12 V

    // Leading with the metric size swaps the two columns and their cells.
    session.chooseWiringEntry("lead", 1);
    // The view fetched above doesn't follow the change and has to be asked for again.
    view = session.wiringView();
    EXPECT_EQ(view.columns[4], "Metric");
    EXPECT_EQ(view.rows[0].cells[4], "4 mm\u00b2");
    EXPECT_EQ(view.rows[0].cells[5], "12 AWG");

    // The supply is an edit, undone like others; two modules list both feeds.
    ASSERT_EQ(session.chooseWiringEntry("volts", 1).refusal, "");
    EXPECT_EQ(session.wiringView().lists[0].selected, 1);
    session.undo();
    EXPECT_EQ(session.wiringView().lists[0].selected, 0);
    session.moreModules();
    view = session.wiringView();
    // Two modules give 24 outputs and two feeds. The feeds come after all the outputs, so their
    // rows are 24 and 25, and they are numbered now that there is more than one.
    ASSERT_EQ(view.rows.size(), 26u);
    EXPECT_EQ(view.rows[24].cells[0], "Feed 1");
    EXPECT_EQ(view.rows[25].cells[0], "Feed 2");
    // Feed number 1 is the second one, Feed 2. The comma is read as a decimal sign and the page
    // writes it back as a point.
    ASSERT_EQ(session.setFeedRunText(1, "2,5").refusal, "");
    EXPECT_EQ(session.wiringView().feeds[1].run.text, "2.5");
}

TEST(WiringPageState, ANewPlanStartsInTheLocalesUnitAndAPlanReadKeepsItsOwn) {
    EditingSession session;
    // Setting the default also changes the unit of the plan that is open and still untouched,
    // without marking the document as modified.
    session.setDefaultLengthUnit(wiring::LengthUnit::Feet);
    EXPECT_EQ(session.plan().unit, wiring::LengthUnit::Feet);
    EXPECT_EQ(session.outputsPage().plan.fields[2].label, "Run (ft)");
    EXPECT_FALSE(session.isModified());
    session.newDocument();
    // The default outlasts the document: the new plan starts in feet without being told again.
    EXPECT_EQ(session.plan().unit, wiring::LengthUnit::Feet);

    // A plan given with the file keeps its unit, whatever the locale's.
    ASSERT_EQ(session.takePlanText(R"({"version": 1, "volts": 12, "unit": "m"})").refusal, "");
    session.setDefaultLengthUnit(wiring::LengthUnit::Feet);
    EXPECT_EQ(session.plan().unit, wiring::LengthUnit::Metres);
}

TEST(WiringPageState, ASaveWritesAPlanWhenItHoldsSomethingOrCameWithTheFile) {
    EditingSession session;
    EXPECT_EQ(session.planTextToSave(), std::nullopt);
    session.setOutputPlanText(0, "name", "Light bar");
    // What is saved is exactly the text PlanText gives for the current plan.
    EXPECT_EQ(session.planTextToSave(), wiring::PlanText(session.plan()));
    session.setOutputPlanText(0, "name", "");
    EXPECT_EQ(session.planTextToSave(), std::nullopt);

    // An emptied plan that came with the file is still written over the one there.
    ASSERT_EQ(session.takePlanText(R"({"version": 1, "volts": 24, "unit": "ft"})").refusal, "");
    EXPECT_EQ(session.planTextToSave(), wiring::PlanText(session.plan()));
    session.newDocument();
    // A new document also forgets that a plan came with the file; otherwise its blank plan would
    // be written.
    EXPECT_EQ(session.planTextToSave(), std::nullopt);
}

}  // namespace
}  // namespace vnk::editor
