// The rules both faces follow and take from here: the save dialog's names, the steps of the
// keys that move, the icon editor's frames, when unsaved work is kept, and "Try it"'s loads.
#include <gtest/gtest.h>

#include "editing_session.h"
#include "image_framing.h"
#include "key_steps.h"
#include "save_dialog_names.h"
#include "try_it_loads_keeping.h"
#include "unsaved_work_keeping.h"

namespace vnk::editor {
namespace {

TEST(SaveDialogNames, TheOpenFileWhileItExistsElseTheLastNameChosenElseNothing) {
    // The second argument says whether the open file still exists. The name chosen last is a
    // fallback: it is used for a new document or a deleted file, and never goes before an open
    // file that is still there.
    SaveDialogNames names;
    EXPECT_EQ(names.prefill("", false), "") << "a new document at the start";
    EXPECT_EQ(names.prefill("/a/boat.vnk", true), "/a/boat.vnk");
    EXPECT_EQ(names.prefill("/a/boat.vnk", false), "") << "deleted, nothing chosen yet";
    names.chosen("/b/truck.vnk");
    EXPECT_EQ(names.prefill("", false), "/b/truck.vnk");
    EXPECT_EQ(names.prefill("/a/boat.vnk", false), "/b/truck.vnk");
    EXPECT_EQ(names.prefill("/a/boat.vnk", true), "/a/boat.vnk");
}

TEST(SaveDialogNames, TheNameWrittenAndTheQuestionAboutIt) {
    EXPECT_EQ(SaveDialogNames::written("/a/truck"), "/a/truck.vnk");
    EXPECT_EQ(SaveDialogNames::written("/a/truck.vnk"), "/a/truck.vnk");
    EXPECT_EQ(SaveDialogNames::written("/a/truck.VNK"), "/a/truck.VNK.vnk");
    EXPECT_TRUE(SaveDialogNames::asksBeforeReplacing(true));
    EXPECT_FALSE(SaveDialogNames::asksBeforeReplacing(false));
    // The question shows the last part of the path, so a full path and a bare name read the same.
    EXPECT_EQ(ReplaceFileQuestion("/a/truck.vnk"),
              "truck.vnk already exists.\nDo you want to replace it?");
    EXPECT_EQ(ReplaceFileQuestion("truck.vnk"),
              "truck.vnk already exists.\nDo you want to replace it?");
}

TEST(KeySteps, GridMovesStopAtTheEdgesAndFlowingGridsRunOnAcrossRows) {
    // A grid of 10 cells in 4 columns: rows 0-3, 4-7, 8-9.
    const struct {
        // The edges show in pairs: Left from 4, the start of the second row, stays in a plain grid
        // but runs on to 3 in a flowing one. Down from 6 would reach 10, one past the last cell,
        // so it stays at 6, while Down from 5 reaches 9.
        StepKey key;
        int at;
        bool flowing;
        int to;
    } cases[] = {
        {StepKey::Left, 4, false, 4},  {StepKey::Left, 4, true, 3},   {StepKey::Left, 0, true, 0},
        {StepKey::Right, 3, false, 3}, {StepKey::Right, 3, true, 4},  {StepKey::Right, 9, true, 9},
        {StepKey::Right, 9, false, 9}, {StepKey::Right, 8, false, 9}, {StepKey::Up, 5, false, 1},
        {StepKey::Up, 2, false, 2},    {StepKey::Down, 5, false, 9},  {StepKey::Down, 6, false, 6},
        {StepKey::Home, 7, false, 0},  {StepKey::End, 1, false, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.key) << " from " << c.at);
        EXPECT_EQ(GridStep(c.key, c.at, 10, 4, c.flowing), c.to);
    }
    EXPECT_EQ(GridStep(StepKey::Down, 0, 3, 0, true), 1) << "no columns counts as one";
}

TEST(KeySteps, ArrowsMoveTheCropSquareOneStepAndShiftTen) {
    // Home and End have no direction here and give a zero step, with or without Shift.
    const struct {
        StepKey key;
        bool shift;
        int dx, dy;
    } cases[] = {
        {StepKey::Left, false, -1, 0}, {StepKey::Right, true, 10, 0}, {StepKey::Up, true, 0, -10},
        {StepKey::Down, false, 0, 1},  {StepKey::Home, true, 0, 0},   {StepKey::End, false, 0, 0},
    };
    for (const auto& c : cases) {
        const SquareStep step = CropSquareStep(c.key, c.shift);
        EXPECT_EQ(step.dx, c.dx);
        EXPECT_EQ(step.dy, c.dy);
    }
}

TEST(ImageFraming, BothWhenMadeTogetherElseTheTarget) {
    // The first argument is whether both images are made together. The second, whether the on
    // image is the target, matters just when the first is false.
    EXPECT_TRUE(ImagesFramed(true, true).on && ImagesFramed(true, true).off);
    EXPECT_TRUE(ImagesFramed(true, false).on && ImagesFramed(true, false).off);
    EXPECT_TRUE(ImagesFramed(false, true).on && !ImagesFramed(false, true).off);
    EXPECT_TRUE(!ImagesFramed(false, false).on && ImagesFramed(false, false).off);
}

// Compares the four fields by hand, so a field added to Steps has to be added here too or the
// tests below will not notice it. An empty Steps stands for nothing to do.
bool Same(const UnsavedWorkKeeping::Steps& a, const UnsavedWorkKeeping::Steps& b) {
    return a.leaveBehind == b.leaveBehind && a.clear == b.clear && a.keepNow == b.keepNow &&
           a.keepSoon == b.keepSoon;
}

TEST(UnsavedWorkKeeping, EditsAreKeptSoonAndTheRecordGoesWhenNothingIsUnsaved) {
    EditingSession session;
    UnsavedWorkKeeping keeping;
    EXPECT_TRUE(Same(keeping.started(session), {})) << "nothing unsaved at the start";

    EXPECT_TRUE(Same(keeping.changed(session, session.showTab(Tab::Outputs)), {}))
        << "the selection alone is not kept";
    // The edit is an argument, so it has run before changed is entered. What comes back tells the
    // face what to do with its record of the unsaved work.
    EXPECT_TRUE(Same(keeping.changed(session, session.moreModules()), {.keepSoon = true}));
    // This is what a face asks when the delay after keepSoon has run out, since a save may have
    // come in between.
    EXPECT_TRUE(keeping.keepsNow(session));
    session.save();
    EXPECT_TRUE(Same(keeping.changed(session, session.markSaved("/a/boat.vnk")), {.clear = true}));
    EXPECT_FALSE(keeping.keepsNow(session)) << "a delay run out after the save keeps nothing";
    EXPECT_TRUE(
        Same(keeping.changed(session, session.setOutputName(1, "Horn").change), {.keepSoon = true}))
        << "a change of the wiring plan alone is kept like any other";
    session.moreModules();
    // Ordinary unsaved work is cleared when a new document replaces it. Leaving the record behind
    // is reserved for downloads, as the next test shows.
    EXPECT_TRUE(Same(keeping.changed(session, session.newDocument()), {.clear = true}));
}

TEST(UnsavedWorkKeeping, ADownloadIsKeptAtOnceAndLeftBehindWhenReplaced) {
    EditingSession session;
    UnsavedWorkKeeping keeping;
    keeping.started(session);
    keeping.changed(session, session.moreModules());
    session.save();
    // Unlike markSaved, which clears the record, this asks for the work to be kept at once,
    // although the session has just been saved.
    EXPECT_TRUE(Same(keeping.changed(session, session.markDownloaded("configuration.vnk")),
                     {.keepNow = true}));
    EXPECT_TRUE(keeping.keepsNow(session)) << "the browser may not have kept the download";
    // The downloaded work may exist nowhere else, so its record is left behind before the current
    // one is cleared.
    EXPECT_TRUE(Same(keeping.changed(session, session.newDocument()),
                     {.leaveBehind = true, .clear = true}));

    // A download restored at the start is kept again at once.
    keeping.changed(session, session.moreModules());
    session.save();
    session.markDownloaded("configuration.vnk");
    // A fresh object stands for a restart: it knows nothing of the earlier calls and must tell
    // from the session alone that the work was downloaded.
    UnsavedWorkKeeping restarted;
    EXPECT_TRUE(Same(restarted.started(session), {.keepNow = true}));
    EXPECT_TRUE(Same(restarted.changed(session, session.fewerModules()), {.keepSoon = true}))
        << "edited after the download: no longer only downloaded";
    // The edit ended the downloaded state, so replacing the document now just clears and leaves
    // nothing behind.
    EXPECT_TRUE(Same(restarted.changed(session, session.newDocument()), {.clear = true}));
}

TEST(TryItLoadsKeeping, KeptPerFileAndNoneForANewDocument) {
    EditingSession session;
    EXPECT_EQ(TryItLoadsKey(session), "");
    EXPECT_FALSE(TryItLoadsToKeep(session));
    // Moves a load away from its start value first, so the comparison below also shows that the
    // run puts the loads back.
    session.tryIt().setLoad(0, 12.5);
    RunWithKeptLoads(session, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
    EXPECT_EQ(session.tryIt().loadsRecord(), EditingSession().tryIt().loadsRecord())
        << "a new document runs with the start's loads whatever is passed";

    // The path is the key the loads are kept under, so from here on there is something to keep.
    session.markSaved("/a/boat.vnk");
    EXPECT_EQ(TryItLoadsKey(session), "/a/boat.vnk");
    session.tryIt().setLoad(1, 7);
    ASSERT_TRUE(TryItLoadsToKeep(session));
    const std::string kept = *TryItLoadsToKeep(session);
    // Changes the load after the record was taken. The run must then bring back the 7 from the
    // record and not leave the 9.
    session.tryIt().setLoad(1, 9);
    RunWithKeptLoads(session, kept);
    EXPECT_EQ(session.tryIt().loadsRecord(), kept);
}

}  // namespace
}  // namespace vnk::editor
