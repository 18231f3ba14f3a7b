// A save of a configuration with its wiring plan: both temporary files are complete before either
// is renamed, the plan's rename comes first, so a failure before the renames changes neither
// file, one between them is reported with the document still unsaved, and a kill at any step
// leaves both files whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "child_process.h"
#include "configuration_io.h"
#include "editing_session.h"
#include "plan_file.h"
#include "test_support.h"

namespace vnk::editor {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes DefaultVnk() {
    SystemConfiguration configuration;
    configuration.ResetToDefaults();
    Bytes bytes;
    EXPECT_TRUE(AssembleConfiguration(configuration, bytes).ok());
    return bytes;
}

// The names in the folder that are not a save's hidden temporary files.
std::vector<std::string> VisibleEntries(const fs::path& folder) {
    std::vector<std::string> visible;
    for (const std::string& name : testing::FolderEntries(folder))
        if (name.front() != '.') visible.push_back(name);
    return visible;
}

// boat.vnk and boat.wiring.json as a first save left them, and a session with changes to both.
class PlanSave : public ::testing::Test {
  protected:
    void SetUp() override {
        EditingSession first;
        first.setOutputName(0, "Light bar");
        first.setOutputLoad(0, 20);
        ASSERT_EQ(first.saveFile(vnk_.string()).refusal, "");
        oldVnk_ = testing::ReadBytes(vnk_);
        oldPlan_ = ReadText(plan_);
        ASSERT_FALSE(oldPlan_.empty());

        ASSERT_EQ(session_.loadFile(vnk_.string()).refusal, "");
        session_.setCurrentLimitStep(5);
        session_.setOutputName(0, "Work lights");
        session_.setOutputRun(3, 2.5);
        newPlan_ = wiring::PlanText(session_.plan());
        newVnk_ = session_.save().bytes;
        ASSERT_NE(newVnk_, oldVnk_);
    }

    void ExpectBothAsTheyWere() {
        EXPECT_EQ(testing::ReadBytes(vnk_), oldVnk_);
        EXPECT_EQ(ReadText(plan_), oldPlan_);
        EXPECT_EQ(VisibleEntries(dir_.path()),
                  (std::vector<std::string>{"boat.vnk", "boat.wiring.json"}));
    }

    testing::TempDir dir_;
    fs::path vnk_ = dir_ / "boat.vnk";
    fs::path plan_ = dir_ / "boat.wiring.json";
    Bytes oldVnk_, newVnk_;
    std::string oldPlan_, newPlan_;
    EditingSession session_;
};

ssize_t DiskFull(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

TEST_F(PlanSave, AFailureBeforeTheRenamesChangesNeitherFile) {
    const struct {
        const char* name;
        std::function<void(SaveSeams&)> seam;
        const char* names;  // the file the reason names
    } cases[] = {
        {"the configuration cannot be written",
         [](SaveSeams& s) { s.configuration.write = DiskFull; }, "cannot write"},
        {"the plan cannot be written", [](SaveSeams& s) { s.plan.write = DiskFull; },
         "boat.wiring.json: cannot write"},
        {"the plan cannot be flushed",
         [](SaveSeams& s) { s.plan.sync = [](int) { return errno = EIO, -1; }; },
         "boat.wiring.json: cannot write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSeams seams;
        c.seam(seams);
        session_.setSaveSeams(seams);
        const Outcome failed = session_.saveFile(vnk_.string());
        EXPECT_NE(failed.code, 0);
        EXPECT_NE(failed.refusal.find(c.names), std::string::npos) << failed.refusal;
        EXPECT_TRUE(session_.isModified());
        ExpectBothAsTheyWere();
    }
    session_.setSaveSeams({});
    ASSERT_EQ(session_.saveFile(vnk_.string()).refusal, "");
    EXPECT_EQ(testing::ReadBytes(vnk_), newVnk_);
    EXPECT_EQ(ReadText(plan_), newPlan_);
}

TEST_F(PlanSave, AFailureBetweenTheRenamesIsReportedAndTheDocumentStaysUnsaved) {
    // The configuration's temporary file goes missing once the plan is in place, as on a share
    // that drops it: its rename fails.
    SaveSeams seams;
    seams.configuration.beforeRename = [](const fs::path& temporary) { fs::remove(temporary); };
    session_.setSaveSeams(seams);
    const Outcome failed = session_.saveFile(vnk_.string());
    EXPECT_EQ(failed.code, 2);
    EXPECT_EQ(
        failed.refusal.rfind("the wiring plan was saved, the configuration not: cannot replace", 0),
        0u)
        << failed.refusal;
    EXPECT_TRUE(session_.isModified());
    EXPECT_FALSE(failed.change.modified);
    EXPECT_EQ(ReadText(plan_), newPlan_);
    EXPECT_EQ(testing::ReadBytes(vnk_), oldVnk_);

    // Saved again, both files are the document's.
    session_.setSaveSeams({});
    ASSERT_EQ(session_.saveFile(vnk_.string()).refusal, "");
    EXPECT_FALSE(session_.isModified());
    EXPECT_EQ(testing::ReadBytes(vnk_), newVnk_);
    EXPECT_EQ(ReadText(plan_), newPlan_);
}

// Kills the save at one of its steps.
struct KillPoint {
    const char* name;
    std::function<void(SaveSeams&)> seam;
    bool planReplaced;  // whether the plan's rename had happened
    bool vnkReplaced;
};

[[noreturn]] void Die() {
    ::raise(SIGKILL);
    ::_exit(1);
}

ssize_t DieHalfWay(int fd, const void* data, std::size_t size) {
    if (::write(fd, data, size / 2) < 0) ::_exit(1);
    Die();
}

TEST_F(PlanSave, AKillAtEveryStepLosesNeitherFile) {
    const KillPoint points[] = {
        {"writing the configuration", [](SaveSeams& s) { s.configuration.write = DieHalfWay; },
         false, false},
        {"flushing the configuration",
         [](SaveSeams& s) { s.configuration.sync = [](int) -> int { Die(); }; }, false, false},
        {"writing the plan", [](SaveSeams& s) { s.plan.write = DieHalfWay; }, false, false},
        {"both complete, none renamed",
         [](SaveSeams& s) { s.plan.beforeRename = [](const fs::path&) { Die(); }; }, false, false},
        {"between the renames",
         [](SaveSeams& s) { s.configuration.beforeRename = [](const fs::path&) { Die(); }; }, true,
         false},
        {"after the renames", [](SaveSeams&) {}, true, true},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.name);
        SaveSeams seams;
        point.seam(seams);
        const std::string end = testing::InChild([&] {
            session_.setSaveSeams(seams);
            const Outcome saved = session_.saveFile(vnk_.string());
            if (saved.code == 0) Die();  // killed right after, before anything else
            return saved.refusal;
        });
        EXPECT_EQ(end, "killed by signal 9");

        // Each file is whole: the old one or the new one, never a mix and never missing.
        EXPECT_EQ(VisibleEntries(dir_.path()),
                  (std::vector<std::string>{"boat.vnk", "boat.wiring.json"}));
        EXPECT_EQ(testing::ReadBytes(vnk_), point.vnkReplaced ? newVnk_ : oldVnk_);
        EXPECT_EQ(ReadText(plan_), point.planReplaced ? newPlan_ : oldPlan_);
        EditingSession reopened;
        ASSERT_EQ(reopened.loadFile(vnk_.string()).refusal, "");
        EXPECT_EQ(reopened.planRefusal(), "");

        // The next save sweeps what the killed one left and writes both.
        ASSERT_EQ(session_.saveFile(vnk_.string()).refusal, "");
        EXPECT_EQ(testing::FolderEntries(dir_.path()),
                  (std::vector<std::string>{"boat.vnk", "boat.wiring.json"}));
        // Back to the old files for the next point.
        testing::WriteBytes(vnk_, oldVnk_);
        std::ofstream(plan_, std::ios::binary | std::ios::trunc) << oldPlan_;
    }
}

TEST_F(PlanSave, ARefusedPlanIsNeverOverwrittenNorAnyPlanDeleted) {
    const std::string damaged = "{\"version\": 1, \"volts\": 48}";
    std::ofstream(plan_, std::ios::binary | std::ios::trunc) << damaged;
    EditingSession session;
    ASSERT_EQ(session.loadFile(vnk_.string()).refusal, "");
    ASSERT_NE(session.planRefusal(), "");
    EXPECT_FALSE(session.planTextToSave());
    session.setOutputLoad(2, 8);

    // Saved under another name, then back under its own: the refused file stays.
    ASSERT_EQ(session.saveFile((dir_ / "copy.vnk").string()).refusal, "");
    EXPECT_EQ(ReadText(dir_ / "copy.wiring.json"), wiring::PlanText(session.plan()));
    const Outcome back = session.saveFile(vnk_.string());
    EXPECT_NE(back.refusal.find("boat.wiring.json was refused"), std::string::npos) << back.refusal;
    EXPECT_EQ(ReadText(plan_), damaged);

    // Once the refused file has been moved away, the plan is saved in its place and from then
    // on saved there like any other.
    fs::rename(plan_, dir_ / "kept-aside.json");
    ASSERT_EQ(session.saveFile(vnk_.string()).refusal, "");
    EXPECT_EQ(ReadText(plan_), wiring::PlanText(session.plan()));
    session.setOutputLoad(2, 9);
    ASSERT_EQ(session.saveFile(vnk_.string()).refusal, "");
    EXPECT_EQ(ReadText(plan_), wiring::PlanText(session.plan()));

    // Emptied, the plan is still written: a save never deletes a plan file.
    session.setOutputLoad(2, std::nullopt);
    ASSERT_EQ(session.saveFile(vnk_.string()).refusal, "");
    EXPECT_EQ(ReadText(plan_), wiring::PlanText(wiring::WiringPlan()));
    EXPECT_EQ(ReadText(dir_ / "kept-aside.json"), damaged);
}

// The browser writes both files itself: the session says what the plan file holds, and
// whether a save writes one at all.
TEST(PlanToSave, WrittenWhenThePlanHoldsAnythingOrOneCameWithTheFile) {
    EditingSession session;
    EXPECT_FALSE(session.planTextToSave()) << "a new document writes no plan";
    session.setOutputName(4, "Horn");
    ASSERT_TRUE(session.planTextToSave());
    EXPECT_EQ(*session.planTextToSave(), wiring::PlanText(session.plan()));
    session.save();
    session.markSaved("boat.vnk");
    EXPECT_TRUE(session.planFileThere());
    // Emptied after a save wrote it: written again, empty.
    session.setOutputName(4, "");
    ASSERT_TRUE(session.planTextToSave());
    EXPECT_EQ(*session.planTextToSave(), wiring::PlanText(wiring::WiringPlan()));

    // Picked with the file: there, though empty.
    EditingSession picked;
    ASSERT_EQ(picked.load(DefaultVnk(), "rig.vnk").refusal, "");
    ASSERT_EQ(picked.takePlanFile("rig.wiring.json", "{\"version\": 1}").refusal, "");
    EXPECT_TRUE(picked.planFileThere());
    EXPECT_TRUE(picked.planTextToSave());
    EXPECT_FALSE(picked.isModified());

    // A refused one: the reason names it, the plan stays empty and nothing is to be written.
    EditingSession refused;
    ASSERT_EQ(refused.load(DefaultVnk(), "rig.vnk").refusal, "");
    const Outcome taken = refused.takePlanFile("rig.wiring.json", "{\"version\": 7}");
    EXPECT_EQ(taken.refusal,
              "rig.wiring.json: a wiring plan of version 7; this program reads version 1");
    EXPECT_EQ(refused.planRefusal(), taken.refusal);
    EXPECT_FALSE(refused.planFileThere());
    EXPECT_FALSE(refused.planTextToSave());
    // A file that is not text is named in words that are: the faces show them as they are.
    const Outcome binary = refused.takePlanFile("rig.wiring.json", "\xff\xfe{");
    EXPECT_EQ(binary.refusal.rfind("rig.wiring.json: not JSON: ", 0), 0u) << binary.refusal;
    EXPECT_TRUE(std::all_of(binary.refusal.begin(), binary.refusal.end(),
                            [](char c) { return c >= 0x20 && c < 0x7f; }))
        << binary.refusal;
    // The next load forgets it.
    ASSERT_EQ(refused.load(DefaultVnk(), "other.vnk").refusal, "");
    EXPECT_EQ(refused.planRefusal(), "");
}

}  // namespace
}  // namespace vnk::editor
