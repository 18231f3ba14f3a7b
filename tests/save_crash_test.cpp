// A save cut short by a kill or a crash: the old file stays whole and loads, the temporary file
// the dead process could not remove is swept by the next save, and nothing else is touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include "child_process.h"
#include "configuration_io.h"
#include "test_support.h"

namespace vnk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FolderEntries;
using testing::TempDir;

SystemConfiguration WithIcons(int pairs, int limitStep) {
    SystemConfiguration configuration;
    for (int i = 0; i < pairs; ++i)
        testing::AddCustomIcon(configuration, testing::DrawnIcon(i), testing::DrawnIcon(i + 9));
    configuration.systemSettings.currentLimitStep = limitStep;
    return configuration;
}

bool IsTemporaryOf(const std::string& entry, const std::string& target) {
    return std::regex_match(entry, std::regex("\\." + target + "\\.saving-[A-Za-z0-9]{6}"));
}

// Where the child dies: part way through writing, or with the file complete but not yet renamed.
WriterSeams DieWhileWriting() {
    WriterSeams seams;
    seams.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
        if (::write(fd, data, size / 2) < 0) ::_exit(1);
        ::raise(SIGKILL);
        return -1;
    };
    return seams;
}
WriterSeams DieBeforeRename(bool kill) {
    WriterSeams seams;
    seams.beforeRename = [kill](const fs::path&) {
        if (kill) ::raise(SIGKILL);
        ::_exit(0);  // gone without unwinding: no destructor removes anything
    };
    return seams;
}

TEST(SaveCrash, KilledSaveLeavesTheOldFileAndTheNextSaveSweepsUp) {
    struct Case {
        const char* name;
        bool oldFileExists;
        WriterSeams seams;
        const char* childEnd;
    };
    const Case cases[] = {
        {"killed while writing", true, DieWhileWriting(), "killed by signal 9"},
        {"killed before the rename", true, DieBeforeRename(true), "killed by signal 9"},
        {"exits before the rename", true, DieBeforeRename(false), ""},
        {"killed saving a new file", false, DieBeforeRename(true), "killed by signal 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "rig.vnk";
        const SystemConfiguration old = WithIcons(2, 4);
        if (c.oldFileExists) {
            ASSERT_EQ(SaveToFile(old, file).code, 0);
        }
        const Bytes before = testing::ReadBytes(file);

        const std::string end = testing::InChild([&] {
            SaveToFile(WithIcons(3, 9), file, c.seams);
            return std::string("the save went through");
        });
        EXPECT_EQ(end, c.childEnd);

        // The dead save's temporary file is left; the file itself is as it was.
        const std::vector<std::string> entries = FolderEntries(dir.path());
        const std::size_t expectedEntries = c.oldFileExists ? 2 : 1;
        ASSERT_EQ(entries.size(), expectedEntries);
        EXPECT_TRUE(IsTemporaryOf(entries.front(), "rig.vnk")) << entries.front();
        EXPECT_EQ(fs::exists(file), c.oldFileExists);
        if (c.oldFileExists) {
            EXPECT_EQ(testing::ReadBytes(file), before);
            SystemConfiguration loaded;
            EXPECT_EQ(LoadFromFile(loaded, file).code, 0);
            EXPECT_EQ(loaded, old);
        }

        const SystemConfiguration next = WithIcons(1, 6);
        ASSERT_EQ(SaveToFile(next, file).code, 0);
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"rig.vnk"});
        SystemConfiguration loaded;
        EXPECT_EQ(LoadFromFile(loaded, file).code, 0);
        EXPECT_EQ(loaded, next);
    }
}

TEST(SaveCrash, SweepRemovesOnlyAbandonedTemporaryFilesOfTheSameTarget) {
    TempDir dir;
    const fs::path file = dir / "rig.vnk";
    ASSERT_EQ(SaveToFile(SystemConfiguration(), file).code, 0);
    const std::vector<std::string> kept = {
        ".rig.vnk.backup",          // the user's own
        ".rig.vnk.saving-abc",      // not six characters
        ".rig.vnk.saving-abcdefg",  // nor seven
        ".cab.vnk.saving-AbCd12",   // another file's
        "rig.vnk.saving-AbCd12",    // not hidden
        ".rig.vnk.saving-Live01",   // a save still running: it holds the lock
        ".rig.vnk.saving-Folder",   // a folder
        ".rig.vnk.saving-Linked",   // a link, which is not followed
        "notes.txt",
    };
    for (const std::string& name : kept)
        if (name != ".rig.vnk.saving-Folder" && name != ".rig.vnk.saving-Linked")
            testing::WriteBytes(dir / name, Bytes(5, 1));
    fs::create_directory(dir / ".rig.vnk.saving-Folder");
    fs::create_symlink(dir / "notes.txt", dir / ".rig.vnk.saving-Linked");
    testing::WriteBytes(dir / ".rig.vnk.saving-Dead01", Bytes(7, 2));
    testing::WriteBytes(dir / ".rig.vnk.saving-Dead02", Bytes());

    const int live = ::open((dir / ".rig.vnk.saving-Live01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(SaveToFile(WithIcons(1, 2), file).code, 0);
    ::close(live);

    std::vector<std::string> expected = kept;
    expected.push_back("rig.vnk");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(dir.path()), expected);
    EXPECT_EQ(testing::ReadBytes(dir / "notes.txt"), Bytes(5, 1));
}

TEST(SaveCrash, LongNamesStillGetATemporaryFileThatIsSwept) {
    TempDir dir;
    const std::string name = std::string(246, 'n') + ".vnk";  // 250 bytes, near the limit of 255
    const fs::path file = dir / name;
    const std::string end = testing::InChild([&] {
        SaveToFile(SystemConfiguration(), file, DieBeforeRename(true));
        return std::string();
    });
    EXPECT_EQ(end, "killed by signal 9");
    EXPECT_EQ(FolderEntries(dir.path()).size(), 1u);
    ASSERT_EQ(SaveToFile(WithIcons(1, 3), file).code, 0);
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{name});
    SystemConfiguration loaded;
    EXPECT_EQ(LoadFromFile(loaded, file).code, 0);
    EXPECT_EQ(loaded, WithIcons(1, 3));
}

}  // namespace
}  // namespace vnk
