/*
 * Checks saving and loading on a real file system, each test in a temporary folder of its own.
 * Most tests save a configuration, disturb something (the write calls, a lock, the path or the
 * permissions) and then look at the result code, the bytes on disk and the names left in the
 * folder. WriterSeams lets a test replace the write call or step in just before the rename.
 * Results are 0 for success, 2 for a path or file that cannot be used and 3 for a save that fails
 * in packing, checking or writing.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "configuration_io.h"
#include "test_support.h"

namespace vnk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FolderEntries;
using testing::TempDir;

// Differs from the default in icons, a button and a system setting. 65 is the first custom icon,
// so the number is valid only together with the icon added above it. Each call builds an equal
// configuration.
SystemConfiguration Edited() {
    SystemConfiguration configuration;
    testing::AddCustomIcon(configuration, testing::DrawnIcon(1), testing::DrawnIcon(2));
    configuration.buttonPadSettings.buttonPages[0][5].icon = 65;
    configuration.systemSettings.currentLimitStep = 12;
    return configuration;
}

// Holds an exclusive lock on a file, as another program would.
class LockHolder {
  public:
    // flock ties the lock to this open of the file, so another open conflicts with it even in the
    // same process. LOCK_NB makes a lock held elsewhere fail the test instead of hanging it.
    explicit LockHolder(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    // Closing the only descriptor releases the lock.
    ~LockHolder() { ::close(fd_); }

  private:
    int fd_;
};

TEST(ConfigurationIo, DefaultConfigurationSavesTo529BytesAndLoadsBackEqual) {
    TempDir dir;
    const fs::path file = dir / "truck.vnk";
    EXPECT_EQ(SaveToFile(SystemConfiguration(), file).code, 0);
    EXPECT_EQ(fs::file_size(file), 529u);
    // Starts from other values, so equality with the default shows that loading replaced them,
    // icons included.
    SystemConfiguration loaded = Edited();
    ASSERT_EQ(LoadFromFile(loaded, file).code, 0);
    EXPECT_EQ(loaded, SystemConfiguration());
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"truck.vnk"});
}

TEST(ConfigurationIo, CustomIconsSurviveTheDiskRoundTrip) {
    TempDir dir;
    const fs::path file = dir / "boat.vnk";
    const SystemConfiguration saved = Edited();
    ASSERT_EQ(SaveToFile(saved, file).code, 0);
    SystemConfiguration loaded;
    ASSERT_EQ(LoadFromFile(loaded, file).code, 0);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ((*loaded.buttonPadSettings.icons.customOn)[0], testing::DrawnIcon(1));
    EXPECT_EQ((*loaded.buttonPadSettings.icons.customOff)[0], testing::DrawnIcon(2));
}

TEST(ConfigurationIo, FailedSavesLeaveTheOldFileAndNoTemporaryFile) {
    SystemConfiguration unpackable;
    testing::AddCustomIcon(unpackable, testing::NoiseIcon(1), testing::NoiseIcon(2));
    SystemConfiguration badIcon;
    // 66 would need two custom icons, and this configuration has none.
    badIcon.buttonPadSettings.buttonPages[0][0].icon = 66;

    WriterSeams shortWrite;
    // Writes 100 of the 529 bytes for real, then fails when the caller comes back for the rest.
    // The failure sets `first` again, so the next save starts afresh.
    shortWrite.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
        static thread_local bool first = true;
        if (size > 100 && first) {
            first = false;
            return ::write(fd, data, 100);  // half of it, then the disk is full
        }
        first = true;
        errno = ENOSPC;
        return -1;
    };
    WriterSeams diskFull;
    diskFull.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    WriterSeams zeroWrite;
    // Returns 0 without an error. A write loop that stops only on negative results would never end
    // here.
    zeroWrite.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };

    struct Case {
        const char* name;
        // Null stands for a default configuration, in the rows where the write fails and not the
        // content.
        const SystemConfiguration* configuration;
        const WriterSeams* seams;
        int code;
    };
    const WriterSeams none;
    const Case cases[] = {
        {"icons that do not pack", &unpackable, &none, 3},
        {"icon number the reader would refuse", &badIcon, &none, 3},
        {"short write", nullptr, &shortWrite, 3},
        {"full disk", nullptr, &diskFull, 3},
        {"write that makes no progress", nullptr, &zeroWrite, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "old.vnk";
        const SystemConfiguration old = Edited();
        ASSERT_EQ(SaveToFile(old, file).code, 0);
        const Bytes before = testing::ReadBytes(file);
        const SystemConfiguration fresh;
        const FileResult result =
            SaveToFile(c.configuration ? *c.configuration : fresh, file, *c.seams);
        EXPECT_EQ(result.code, c.code) << result.reason;
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(testing::ReadBytes(file), before);
        // The exact list of names also proves that the temporary file was removed after the
        // failure.
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"old.vnk"});
        SystemConfiguration loaded;
        EXPECT_EQ(LoadFromFile(loaded, file).code, 0);
        EXPECT_EQ(loaded, old);
    }
}

TEST(ConfigurationIo, NewFileIsInPlaceOnlyAfterTheRename) {
    TempDir dir;
    const fs::path file = dir / "new.vnk";
    ASSERT_EQ(SaveToFile(SystemConfiguration(), file).code, 0);
    WriterSeams seams;
    // Without this flag the test would pass even if beforeRename were never called, since the
    // checks inside it would not run.
    bool checked = false;
    seams.beforeRename = [&](const fs::path& temporary) {
        checked = true;
        EXPECT_EQ(temporary.parent_path(), dir.path()) << "beside the target, so rename is atomic";
        // All 529 bytes are in the temporary file before it takes the target's name.
        EXPECT_EQ(fs::file_size(temporary), 529u + 0);
        EXPECT_EQ(fs::file_size(file), 529u);
    };
    EXPECT_EQ(SaveToFile(SystemConfiguration(), file, seams).code, 0);
    EXPECT_TRUE(checked);
}

TEST(ConfigurationIo, LockedFileGivesTwoAndStaysUntouched) {
    TempDir dir;
    const fs::path file = dir / "locked.vnk";
    ASSERT_EQ(SaveToFile(Edited(), file).code, 0);
    const Bytes before = testing::ReadBytes(file);
    // Held until the end of the test. flock locks are advisory, so ReadBytes can still read the
    // file below.
    LockHolder other(file);
    const FileResult saved = SaveToFile(SystemConfiguration(), file);
    EXPECT_EQ(saved.code, 2);
    EXPECT_NE(saved.reason.find("in use"), std::string::npos);
    EXPECT_EQ(testing::ReadBytes(file), before);
    SystemConfiguration loaded;
    EXPECT_EQ(LoadFromFile(loaded, file).code, 2);
    // The file on disk holds the edited configuration, so anything taken from it would show here.
    EXPECT_EQ(loaded, SystemConfiguration());
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"locked.vnk"});
}

TEST(ConfigurationIo, PathsThatCannotBeUsed) {
    TempDir dir;
    fs::create_directory(dir / "folder.vnk");
    const fs::path readOnly = dir / "read-only.vnk";
    ASSERT_EQ(SaveToFile(Edited(), readOnly).code, 0);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read);
    // Opening a pipe for reading normally waits for a writer, and none comes; the test would hang
    // if loading did that.
    ASSERT_EQ(::mkfifo((dir / "pipe.vnk").c_str(), 0600), 0);
    const Bytes readOnlyBefore = testing::ReadBytes(readOnly);

    struct Case {
        const char* name;
        fs::path path;
        int saveCode;
        int loadCode;
    };
    const Case cases[] = {
        {"a folder", dir / "folder.vnk", 2, 2},
        {"a missing folder", dir / "missing" / "x.vnk", 2, 2},
        {"a missing file", dir / "missing.vnk", 0, 2},
        {"a read-only file", readOnly, 2, 0},
        {"a pipe", dir / "pipe.vnk", 2, 2},
        {"an empty name", fs::path(), 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemConfiguration loaded;
        // Loading goes first: saving to the missing file creates it, and a load after that would
        // succeed.
        const FileResult load = LoadFromFile(loaded, c.path);
        EXPECT_EQ(load.code, c.loadCode) << load.reason;
        const FileResult save = SaveToFile(SystemConfiguration(), c.path);
        EXPECT_EQ(save.code, c.saveCode) << save.reason;
        if (c.saveCode != 0) {
            EXPECT_FALSE(save.reason.empty());
        }
    }
    EXPECT_EQ(testing::ReadBytes(readOnly), readOnlyBefore);
}

TEST(ConfigurationIo, NamesLinksAndPermissions) {
    TempDir dir;
    // Characters of two and three bytes in UTF-8, and spaces, must reach the file system
    // unchanged.
    const fs::path unicode = dir / "Geländewagen ✓ 車.vnk";
    ASSERT_EQ(SaveToFile(Edited(), unicode).code, 0);
    SystemConfiguration loaded;
    EXPECT_EQ(LoadFromFile(loaded, unicode).code, 0);
    EXPECT_EQ(loaded, Edited());

    // Saving through a link replaces the file it points to, and the link stays a link.
    fs::create_symlink(unicode, dir / "link.vnk");
    ASSERT_EQ(SaveToFile(SystemConfiguration(), dir / "link.vnk").code, 0);
    EXPECT_TRUE(fs::is_symlink(dir / "link.vnk"));
    // The file had custom icons and so was larger than 529 bytes; this size shows that the link's
    // target was replaced.
    EXPECT_EQ(fs::file_size(unicode), 529u);

    // A rename brings along the mode of the new file, so the old mode has to be carried over for
    // this to hold.
    fs::permissions(unicode, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(SaveToFile(Edited(), unicode).code, 0);
    EXPECT_EQ(fs::status(unicode).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "a replaced file keeps its permissions";
}

}  // namespace
}  // namespace vnk
