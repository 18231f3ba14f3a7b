// Files in a folder that several users and programs use at once: who owns a saved file, what a
// save does to links, and the locks that keep loads and saves apart.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "child_process.h"
#include "configuration_io.h"
#include "test_support.h"

namespace vnk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FolderEntries;
using testing::TempDir;

SystemConfiguration Edited() {
    SystemConfiguration configuration;
    testing::AddCustomIcon(configuration, testing::DrawnIcon(5), testing::DrawnIcon(6));
    configuration.systemSettings.currentLimitStep = 9;
    return configuration;
}

struct stat StatOf(const fs::path& path) {
    struct stat info = {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// The users of the shared folder: A owns the file, B is another member of its group, and C is
// in no group of the file.
constexpr uid_t kUserA = 4301;
constexpr uid_t kUserB = 65534;
constexpr uid_t kUserC = 4303;
constexpr gid_t kCrew = 4300;

TEST(SharedFolder, SaveByAnotherMemberOfTheGroupKeepsTheGroupAndTheOwnerCanSaveAgain) {
    struct Case {
        const char* name;
        uid_t saver;
        std::vector<gid_t> saverGroups;
        mode_t mode;
        gid_t groupAfter;  // the owner cannot be kept by anyone but root
    };
    const Case cases[] = {
        {"a member of the group", kUserB, {kCrew}, 0664, kCrew},
        // Writing is allowed to everyone, but only a member may give a file the group.
        {"someone outside the group", kUserC, {}, 0666, kUserC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::permissions(dir.path(), fs::perms::all);
        // A shared folder: group-writable, no set-group-ID bit.
        const fs::path folder = dir / "shared";
        fs::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), 0, kCrew), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
        const fs::path file = folder / "team.vnk";
        ASSERT_EQ(SaveToFile(SystemConfiguration(), file).code, 0);
        ASSERT_EQ(::chown(file.c_str(), kUserA, kCrew), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (c.saver == kUserC) {
            ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        }

        bool possible = false;
        const std::string saved = testing::InChildAs(
            c.saver, c.saver, c.saverGroups,
            [&] { return std::to_string(SaveToFile(Edited(), file).code); }, &possible);
        if (!possible) GTEST_SKIP() << "needs root, able to take on other users' identities";
        ASSERT_EQ(saved, "0");
        struct stat info = StatOf(file);
        EXPECT_EQ(info.st_uid, c.saver);
        EXPECT_EQ(info.st_gid, c.groupAfter);
        EXPECT_EQ(info.st_mode & 07777, c.mode);

        const std::string savedByOwner = testing::InChildAs(
            kUserA, kUserA, {kCrew},
            [&] {
                const FileResult result = SaveToFile(SystemConfiguration(), file);
                return std::to_string(result.code) + " " + result.reason;
            },
            &possible);
        EXPECT_EQ(savedByOwner, "0 ") << "the owner may still save the file";
        SystemConfiguration loaded = Edited();
        ASSERT_EQ(LoadFromFile(loaded, file).code, 0);
        EXPECT_EQ(loaded, SystemConfiguration());
        EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"team.vnk"});
    }
}

TEST(SharedFolder, SaveByRootKeepsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    TempDir dir;
    const fs::path file = dir / "team.vnk";
    ASSERT_EQ(SaveToFile(SystemConfiguration(), file).code, 0);
    ASSERT_EQ(::chown(file.c_str(), kUserA, kCrew), 0);
    ASSERT_EQ(::chmod(file.c_str(), 02664), 0);  // set-group-ID too: a change of owner clears it
    ASSERT_EQ(SaveToFile(Edited(), file).code, 0);
    const struct stat info = StatOf(file);
    EXPECT_EQ(info.st_uid, kUserA);
    EXPECT_EQ(info.st_gid, kCrew);
    EXPECT_EQ(info.st_mode & 07777, 02664);
}

TEST(SharedFolder, SaveKeepsExtendedAttributesAndLeavesOtherHardLinksTheOldContents) {
    TempDir dir;
    const fs::path file = dir / "team.vnk";
    ASSERT_EQ(SaveToFile(SystemConfiguration(), file).code, 0);
    const Bytes old = testing::ReadBytes(file);
    fs::create_hard_link(file, dir / "copy.vnk");
    const std::string note = "checked by the workshop";
    if (::setxattr(file.c_str(), "user.note", note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "the temporary folder takes no extended attributes: "
                     << std::strerror(errno);

    ASSERT_EQ(SaveToFile(Edited(), file).code, 0);
    std::string kept(64, '\0');
    const ssize_t size = ::getxattr(file.c_str(), "user.note", kept.data(), kept.size());
    ASSERT_GE(size, 0) << std::strerror(errno);
    kept.resize(static_cast<std::size_t>(size));
    EXPECT_EQ(kept, note);
    // The saved name holds a new file; any other name of the old one still shows the old one.
    SystemConfiguration loaded;
    ASSERT_EQ(LoadFromFile(loaded, file).code, 0);
    EXPECT_EQ(loaded, Edited());
    EXPECT_EQ(testing::ReadBytes(dir / "copy.vnk"), old);
    EXPECT_EQ(fs::hard_link_count(file), 1u);
}

TEST(SharedFolder, SaveThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;  // name, what it points to
        const char* saved;                                       // the name the save is given
        const char* written;  // the file that holds the configuration afterwards
    };
    const Case cases[] = {
        {"to an existing file", {{"link.vnk", "real.vnk"}}, "link.vnk", "real.vnk"},
        {"to a file not there yet", {{"link.vnk", "new.vnk"}}, "link.vnk", "new.vnk"},
        {"into a subfolder", {{"link.vnk", "sub/new.vnk"}}, "link.vnk", "sub/new.vnk"},
        {"from a subfolder, relative to the link",
         {{"sub/link.vnk", "../new.vnk"}},
         "sub/link.vnk",
         "new.vnk"},
        {"through a chain of links",
         {{"first.vnk", "second.vnk"},
          {"second.vnk", "sub/third.vnk"},
          {"sub/third.vnk", "end.vnk"}},
         "first.vnk",
         "sub/end.vnk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory(dir / "sub");
        ASSERT_EQ(SaveToFile(SystemConfiguration(), dir / "real.vnk").code, 0);
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, dir / name);

        const FileResult result = SaveToFile(Edited(), dir / c.saved);
        ASSERT_EQ(result.code, 0) << result.reason;
        for (const auto& [name, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
            EXPECT_EQ(fs::read_symlink(dir / name), target) << name;
        }
        EXPECT_FALSE(fs::is_symlink(dir / c.written));
        SystemConfiguration loaded;
        ASSERT_EQ(LoadFromFile(loaded, dir / c.written).code, 0);
        EXPECT_EQ(loaded, Edited());
    }
}

TEST(SharedFolder, SaveThroughALinkThatCannotBeFollowedIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;
        const char* reason;
    };
    const Case cases[] = {
        {"a link to itself", {{"a.vnk", "a.vnk"}}, "Too many levels of symbolic links"},
        {"two links to each other",
         {{"a.vnk", "b.vnk"}, {"b.vnk", "a.vnk"}},
         "Too many levels of symbolic links"},
        {"a link into a missing folder",
         {{"a.vnk", "missing/a.vnk"}},
         "cannot create a file in its folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, dir / name);
        const std::vector<std::string> before = FolderEntries(dir.path());

        const FileResult result = SaveToFile(Edited(), dir / "a.vnk");
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        EXPECT_EQ(FolderEntries(dir.path()), before);
        for (const auto& [name, target] : c.links)
            EXPECT_EQ(fs::read_symlink(dir / name), target) << name;
    }
}

TEST(SharedFolder, LoadsShareTheFileAndASaveWaitsForNone) {
    TempDir dir;
    const fs::path file = dir / "team.vnk";
    ASSERT_EQ(SaveToFile(Edited(), file).code, 0);
    const Bytes before = testing::ReadBytes(file);

    // Another load, and a save, while the first load is reading the file.
    std::string during;
    ReaderSeams seams;
    seams.read = [&](int fd, void* data, std::size_t size) {
        if (during.empty()) {
            SystemConfiguration other;
            const FileResult load = LoadFromFile(other, file);
            const FileResult save = SaveToFile(SystemConfiguration(), file);
            during = "load " + std::to_string(load.code) + " " + load.reason + ", save " +
                     std::to_string(save.code) + " " + save.reason;
        }
        return ::read(fd, data, size);
    };
    SystemConfiguration loaded;
    ASSERT_EQ(LoadFromFile(loaded, file, seams).code, 0);
    EXPECT_EQ(loaded, Edited());
    EXPECT_EQ(during, "load 0 , save 2 in use by another program");
    EXPECT_EQ(testing::ReadBytes(file), before);

    // A load while a save is about to replace the file.
    WriterSeams writerSeams;
    writerSeams.beforeRename = [&](const fs::path&) {
        SystemConfiguration other;
        const FileResult load = LoadFromFile(other, file);
        during = std::to_string(load.code) + " " + load.reason;
    };
    ASSERT_EQ(SaveToFile(SystemConfiguration(), file, writerSeams).code, 0);
    EXPECT_EQ(during, "2 in use by another program");
}

// Another program holding a lock on a file until the object is destroyed.
class OtherProgramsLock {
  public:
    enum Kind { kFlockShared, kFlockExclusive, kFcntlRead, kFcntlWrite, kLockf };

    OtherProgramsLock(const fs::path& path, Kind kind) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const char taken = Take(path, kind) ? '1' : '0';
            (void)!::write(ready[1], &taken, 1);
            char ignored;
            (void)!::read(release[0], &ignored, 1);  // returns when the test closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char taken = '0';
        locked_ = ::read(ready[0], &taken, 1) == 1 && taken == '1';
        ::close(ready[0]);
    }
    ~OtherProgramsLock() {
        if (release_ >= 0) ::close(release_);
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
    }
    bool locked() const { return locked_; }

  private:
    static bool Take(const fs::path& path, Kind kind) {
        const int fd = ::open(path.c_str(), O_RDWR);
        if (fd < 0) return false;
        struct flock range = {};
        range.l_whence = SEEK_SET;
        switch (kind) {
            case kFlockShared:
                return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
            case kFlockExclusive:
                return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            case kFcntlRead:
                range.l_type = F_RDLCK;
                return ::fcntl(fd, F_SETLK, &range) == 0;
            case kFcntlWrite:
                range.l_type = F_WRLCK;
                return ::fcntl(fd, F_SETLK, &range) == 0;
            case kLockf:
                return ::lockf(fd, F_TLOCK, 0) == 0;
        }
        return false;
    }

    pid_t child_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

TEST(SharedFolder, LocksOfOtherProgramsAreSeenWhicheverWayTheyLock) {
    struct Case {
        const char* name;
        OtherProgramsLock::Kind kind;
        int loadCode;  // a reader's lock lets loads through; a writer's keeps everyone out
    };
    const Case cases[] = {
        {"flock, shared", OtherProgramsLock::kFlockShared, 0},
        {"flock, exclusive", OtherProgramsLock::kFlockExclusive, 2},
        {"fcntl, read lock", OtherProgramsLock::kFcntlRead, 0},
        {"fcntl, write lock", OtherProgramsLock::kFcntlWrite, 2},
        {"lockf", OtherProgramsLock::kLockf, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "team.vnk";
        ASSERT_EQ(SaveToFile(Edited(), file).code, 0);
        const Bytes before = testing::ReadBytes(file);
        {
            OtherProgramsLock lock(file, c.kind);
            ASSERT_TRUE(lock.locked());
            SystemConfiguration loaded;
            EXPECT_EQ(LoadFromFile(loaded, file).code, c.loadCode);
            const FileResult saved = SaveToFile(SystemConfiguration(), file);
            EXPECT_EQ(saved.code, 2);
            EXPECT_EQ(saved.reason, "in use by another program");
            EXPECT_EQ(testing::ReadBytes(file), before);
        }
        EXPECT_EQ(SaveToFile(SystemConfiguration(), file).code, 0) << "the lock is gone";
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"team.vnk"});
    }
}

}  // namespace
}  // namespace vnk
