// The wiring plan in the editing session: its edits undo, merge and mark the document like every
// other edit, and it is read and written beside the configuration's file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "configuration_io.h"
#include "editing_session.h"
#include "plan_file.h"
#include "test_support.h"
#include "wiring_texts.h"

namespace vnk::editor {
namespace {

namespace fs = std::filesystem;

// Follows the wiring plan through an editing session: as edits that can be undone, as a file
// beside the configuration, and as the loads that Try it draws. A plan for boat.vnk lives in
// boat.wiring.json, read by loadFile and written by saveFile. Edits made through the setters are
// undo steps and mark the document, whereas a plan or a record handed over by the take calls
// changes the plan without doing either. ReadText reads in binary so that files are compared byte
// for byte; a file that can't be opened reads as nothing, so presence is checked separately.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on file before
    // the next line reads it.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(WiringSession, PlanEditsAreUndoableEditsThatMarkTheDocument) {
    EditingSession session;
    const Change named = session.setOutputName(0, "  Light bar ").change;
    EXPECT_EQ(session.plan().outputs[0].name, "Light bar");
    EXPECT_TRUE(named.modified);
    EXPECT_EQ(named.parts, kWiring);
    EXPECT_TRUE(session.isModified());
    session.setOutputLoad(0, 20);
    session.setOutputRun(0, 4);
    session.setOutputCritical(0, true);
    session.setOutputEngineSpace(0, true);
    session.setFeedRun(0, 1.5);
    session.setFeedEngineSpace(0, true);
    ASSERT_EQ(session.setSupplyVolts(24).refusal, "");
    session.setLengthUnit(wiring::LengthUnit::Feet);
    // Changing the unit rewrites the stored runs, rounded to two decimals: 4 m is 13.1234 ft and
    // is kept as 13.12, and the feed's 1.5 m as 4.92.
    EXPECT_NEAR(*session.plan().outputs[0].run, 13.12, 1e-9);
    EXPECT_NEAR(*session.plan().feeds[0].run, 4.92, 1e-9);

    // Nine edits were made above and each takes one undo. The change of unit is a single step,
    // although it converted two runs.
    for (int k = 0; k < 9; ++k) {
        ASSERT_TRUE(session.canUndo()) << k;
        session.undo();
    }
    EXPECT_FALSE(session.canUndo());
    EXPECT_TRUE(session.plan().empty());
    // The mark follows the content: undoing back to the start clears it, and redoing sets it
    // again.
    EXPECT_FALSE(session.isModified());
    while (session.canRedo())
        session.redo();
    EXPECT_EQ(session.plan().outputs[0].name, "Light bar");
    EXPECT_EQ(session.plan().volts, 24);
    EXPECT_EQ(session.plan().unit, wiring::LengthUnit::Feet);
    EXPECT_TRUE(session.isModified());
}

TEST(WiringSession, TypingIntoOneFieldIsOneStepAndBackToTheStartIsNone) {
    EditingSession session;
    // Successive values for the same output's load merge into one step. The load of output 4 that
    // follows starts a new one, so the first undo takes back only that, and the second removes 1,
    // 12 and 12.5 together.
    for (double amps : {1.0, 12.0, 12.5})
        session.setOutputLoad(3, amps);
    session.setOutputLoad(4, 7);
    EXPECT_EQ(session.plan().outputs[3].load, 12.5);
    session.undo();
    EXPECT_FALSE(session.plan().outputs[4].load);
    session.undo();
    EXPECT_FALSE(session.plan().outputs[3].load);
    EXPECT_FALSE(session.canUndo());

    EditingSession back;
    back.setOutputName(2, "Horn");
    back.setOutputName(2, "");
    // A merged step that ends where it began is dropped, so there is nothing to undo and no mark.
    EXPECT_FALSE(back.canUndo());
    EXPECT_FALSE(back.isModified());
}

TEST(WiringSession, RefusesWhatThePlanCannotKeep) {
    EditingSession session;
    EXPECT_EQ(session.setOutputName(0, std::string(41, 'x')).refusal, wiring::kNameTooLong);
    EXPECT_EQ(session.setOutputName(0, "a\tb").refusal, wiring::kNameControlCharacters);
    EXPECT_EQ(session.setOutputLoad(0, 200.01).refusal, wiring::kLoadOutOfRange);
    // A run of 0 is refused, although a load of 0 is accepted further down.
    EXPECT_EQ(session.setOutputRun(0, 0).refusal, wiring::kRunOutOfRange);
    EXPECT_EQ(session.setFeedRun(1, -2).refusal, wiring::kRunOutOfRange);
    EXPECT_NE(session.setSupplyVolts(48).refusal, "");
    // None of the refused calls left a trace, neither in the plan nor in the mark.
    EXPECT_FALSE(session.isModified());
    EXPECT_TRUE(session.plan().empty());
    // 0 A is a load, and "not set" is one too.
    EXPECT_EQ(session.setOutputLoad(0, 0).refusal, "");
    EXPECT_EQ(session.plan().outputs[0].load, 0);
    EXPECT_EQ(session.setOutputLoad(0, std::nullopt).refusal, "");
    EXPECT_FALSE(session.plan().outputs[0].load);
}

// Gives each test a folder of its own holding boat.vnk with a default configuration and no plan
// beside it.
class WiringFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SaveToFile(SystemConfiguration(), dir_ / "boat.vnk").code, 0);
        vnkBytes_ = ReadText(dir_ / "boat.vnk");
    }
    testing::TempDir dir_;
    // The bytes of boat.vnk as first saved, kept to show whether a later save changed them.
    std::string vnkBytes_;
};

TEST_F(WiringFiles, SaveWritesThePlanBesideAndLoadReadsItBack) {
    EditingSession session;
    ASSERT_EQ(session.loadFile((dir_ / "boat.vnk").string()).refusal, "");
    // No plan and none there: no file.
    ASSERT_EQ(session.saveFile((dir_ / "boat.vnk").string()).refusal, "");
    EXPECT_FALSE(fs::exists(dir_ / "boat.wiring.json"));

    session.setOutputName(0, "Light bar");
    session.setOutputLoad(0, 20);
    session.setOutputRun(0, 4);
    session.setFeedRun(0, 1.5);
    ASSERT_EQ(session.saveFile((dir_ / "boat.vnk").string()).refusal, "");
    EXPECT_FALSE(session.isModified());
    const std::string written = ReadText(dir_ / "boat.wiring.json");
    EXPECT_EQ(written, wiring::PlanText(session.plan()));
    // Plan edits go to the plan's file alone; the configuration is written again with the same
    // bytes.
    EXPECT_EQ(ReadText(dir_ / "boat.vnk"), vnkBytes_);

    EditingSession again;
    ASSERT_EQ(again.loadFile((dir_ / "boat.vnk").string()).refusal, "");
    EXPECT_EQ(again.plan(), session.plan());
    EXPECT_EQ(again.planRefusal(), "");
    EXPECT_FALSE(again.isModified());
    // Reading the plan back is part of loading, so it is no undo step.
    EXPECT_FALSE(again.canUndo());

    // Save As carries the plan to the new name.
    ASSERT_EQ(again.saveFile((dir_ / "copy.vnk").string()).refusal, "");
    EXPECT_EQ(ReadText(dir_ / "copy.wiring.json"), written);

    // A plan emptied is still written over the one there, never deleted.
    again.setOutputName(0, "");
    // Name, load, run and feed run all have to be cleared: the comparison is with a default plan,
    // and any value left over would appear in the text.
    again.setOutputLoad(0, std::nullopt);
    again.setOutputRun(0, std::nullopt);
    again.setFeedRun(0, std::nullopt);
    ASSERT_EQ(again.saveFile((dir_ / "copy.vnk").string()).refusal, "");
    EXPECT_EQ(ReadText(dir_ / "copy.wiring.json"), wiring::PlanText(wiring::WiringPlan()));

    // New starts without a plan.
    again.newDocument();
    EXPECT_TRUE(again.plan().empty());
}

TEST_F(WiringFiles, ARefusedPlanLeavesTheConfigurationOpenAndIsNeverOverwritten) {
    // Valid JSON, but the High outputs end at 12, so High 13 is a name the plan can't take and the
    // whole plan is refused.
    const std::string foreign = "{\"version\": 1, \"outputs\": {\"High 13\": {}}}";
    WriteText(dir_ / "boat.wiring.json", foreign);
    EditingSession session;
    // The configuration loads all the same. The plan's refusal is reported apart, through
    // planRefusal, and the session goes on with a blank plan.
    ASSERT_EQ(session.loadFile((dir_ / "boat.vnk").string()).refusal, "");
    EXPECT_NE(session.planRefusal().find("boat.wiring.json: outputs: no output is called"),
              std::string::npos)
        << session.planRefusal();
    EXPECT_TRUE(session.plan().empty());
    EXPECT_FALSE(session.isModified());

    // Saved without a plan, the refused file stays as it was.
    session.setCurrentLimitStep(2);
    ASSERT_EQ(session.saveFile((dir_ / "boat.vnk").string()).refusal, "");
    EXPECT_EQ(ReadText(dir_ / "boat.wiring.json"), foreign);

    // With a plan, the save is refused and changes neither file.
    const std::string vnkNow = ReadText(dir_ / "boat.vnk");
    session.setOutputLoad(0, 5);
    const Outcome refused = session.saveFile((dir_ / "boat.vnk").string());
    EXPECT_NE(refused.refusal.find("is not overwritten"), std::string::npos) << refused.refusal;
    // A refused save leaves the document marked, so the edits still count as unsaved.
    EXPECT_TRUE(session.isModified());
    EXPECT_EQ(ReadText(dir_ / "boat.wiring.json"), foreign);
    EXPECT_EQ(ReadText(dir_ / "boat.vnk"), vnkNow);
    // Under another name it saves.
    EXPECT_EQ(session.saveFile((dir_ / "other.vnk").string()).refusal, "");
    EXPECT_TRUE(fs::exists(dir_ / "other.wiring.json"));
}

TEST_F(WiringFiles, APlanThatCannotBeWrittenLeavesBothFilesAsTheyWere) {
    EditingSession session;
    ASSERT_EQ(session.loadFile((dir_ / "boat.vnk").string()).refusal, "");
    // Both parts are changed: without this edit a configuration written too early would have the
    // same bytes and go unnoticed, and without the load there would be no plan to write.
    session.setCurrentLimitStep(3);
    session.setOutputLoad(0, 5);
    // A folder where the plan goes: its save fails after the configuration's temporary file is
    // complete, before anything is renamed.
    fs::create_directory(dir_ / "boat.wiring.json");
    const Outcome failed = session.saveFile((dir_ / "boat.vnk").string());
    EXPECT_NE(failed.refusal, "");
    EXPECT_NE(failed.refusal.find("boat.wiring.json"), std::string::npos) << failed.refusal;
    EXPECT_TRUE(session.isModified());
    EXPECT_EQ(ReadText(dir_ / "boat.vnk"), vnkBytes_);
    EXPECT_TRUE(fs::is_directory(dir_ / "boat.wiring.json"));
    // The exact list of entries also shows that the configuration's temporary file was removed
    // after the failure.
    EXPECT_EQ(testing::FolderEntries(dir_.path()),
              (std::vector<std::string>{"boat.vnk", "boat.wiring.json"}));
}

TEST(WiringSession, TakesAPlanGivenWithTheFileNotAsAnEdit) {
    EditingSession session;
    EXPECT_EQ(
        session.takePlanText("{\"version\": 1, \"outputs\": {\"Low 2\": {\"load\": 3}}}").refusal,
        "");
    EXPECT_EQ(session.plan().outputs[13].load, 3);
    EXPECT_FALSE(session.isModified());
    EXPECT_FALSE(session.canUndo());
    // An array is valid JSON but no plan. The refusal leaves the plan taken before in place.
    EXPECT_NE(session.takePlanText("[]").refusal, "");
    EXPECT_EQ(session.plan().outputs[13].load, 3);
}

// Try it's load of `output` as the face keeps it ("12.5").
std::string TryItLoad(EditingSession& session, int output) {
    const std::string record = session.tryIt().loadsRecord();
    std::size_t at = 0;
    // Steps over one comma for each output before the wanted one. In "5,12.5,5" output 1 starts at
    // 2 and the next comma is at 6, giving four characters. The last output has no comma after it;
    // the length is then huge and substr stops at the end. A number past the last output would
    // wrap round to the start of the record.
    for (int o = 0; o < output; ++o)
        at = record.find(',', at) + 1;
    return record.substr(at, record.find(',', at) - at);
}

TEST(WiringSession, TryItRunsOnThePlansLoads) {
    EditingSession session;
    session.setOutputLoad(2, 12.5);
    EXPECT_EQ(TryItLoad(session, 2), "12.5");
    session.setOutputLoad(2, 0);  // one step with the 12.5 A typed before
    EXPECT_EQ(TryItLoad(session, 2), "0");
    session.setOutputLoad(5, 40);
    // Each undo reaches Try it at once. The first takes back the 40 A and leaves output 2 at 0;
    // the second takes back 12.5 and 0 together, and the load returns to 5.
    EXPECT_EQ(TryItLoad(session, 5), "40");
    session.undo();
    EXPECT_EQ(TryItLoad(session, 5), "5");
    EXPECT_EQ(TryItLoad(session, 2), "0");
    session.undo();
    EXPECT_EQ(TryItLoad(session, 2), "5");
    session.redo();
    EXPECT_EQ(TryItLoad(session, 2), "0");

    EditingSession given;
    ASSERT_EQ(
        given.takePlanText("{\"version\": 1, \"outputs\": {\"Low 1\": {\"load\": 30}}}").refusal,
        "");
    EXPECT_EQ(TryItLoad(given, 12), "30");
    EXPECT_EQ(TryItLoad(given, 0), "5");

    // New and a load start on a fresh plan: Try it draws the start's 5 A again.
    given.newDocument();
    EXPECT_EQ(TryItLoad(given, 12), "5");
    session.setOutputLoad(2, 12.5);
    // The saved bytes hold the configuration without the plan, so loading them back drops the 12.5
    // A.
    const SaveBytes saved = session.save();
    ASSERT_EQ(session.load(saved.bytes, "loaded.vnk").refusal, "");
    EXPECT_EQ(TryItLoad(session, 2), "5");
}

TEST(WiringSession, AnEarlierTryItRecordIsTakenInOnceNotAsAnEdit) {
    EditingSession session;
    session.takePlanText("{\"version\": 1, \"outputs\": {\"High 1\": {\"load\": 20}}}");
    // Four fields here and twenty more from the loop make the 24 that a full record has.
    std::string record = "7,12.5,5,x";
    for (int o = 4; o < 24; ++o)
        record += ",5";
    const Change taken = session.takeTryItLoadsRecord(record);
    EXPECT_EQ(taken.parts, kWiring);
    EXPECT_EQ(session.plan().outputs[0].load, 20);  // the plan's own load stays
    EXPECT_EQ(session.plan().outputs[1].load, 12.5);
    EXPECT_FALSE(session.plan().outputs[2].load);  // 5 A is what Try it draws anyway
    // The x can't be read as a load, so that output stays unset and the fields after it are still
    // taken.
    EXPECT_FALSE(session.plan().outputs[3].load);
    EXPECT_FALSE(session.isModified());
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(TryItLoad(session, 0), "20");
    EXPECT_EQ(TryItLoad(session, 1), "12.5");
}

}  // namespace
}  // namespace vnk::editor
