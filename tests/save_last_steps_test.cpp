// The last steps of a save failing: the flush that reports a full or failing disk, and a rename
// that cannot happen. The old file stays, and the temporary file goes.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "configuration_io.h"
#include "test_support.h"

namespace vnk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::TempDir;

WriterSeams SyncFails(int error) {
    WriterSeams seams;
    seams.sync = [error](int) {
        errno = error;
        return -1;
    };
    return seams;
}

SystemConfiguration Old() {
    SystemConfiguration configuration;
    testing::AddCustomIcon(configuration, testing::DrawnIcon(8), testing::DrawnIcon(9));
    configuration.buttonPadSettings.pageCount = 4;
    return configuration;
}

TEST(SaveLastSteps, FailedFlushGivesThreeAndKeepsTheOldFile) {
    struct Case {
        const char* name;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {"disk full only on flush", ENOSPC, "cannot write: No space left on device"},
        {"disk failing on flush", EIO, "cannot write: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "old.vnk";
        ASSERT_EQ(SaveToFile(Old(), file).code, 0);
        const Bytes before = testing::ReadBytes(file);
        const FileResult result = SaveToFile(SystemConfiguration(), file, SyncFails(c.error));
        EXPECT_EQ(result.code, 3);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(testing::ReadBytes(file), before);
        SystemConfiguration loaded;
        EXPECT_EQ(LoadFromFile(loaded, file).code, 0);
        EXPECT_EQ(loaded, Old());
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST(SaveLastSteps, RenameThatCannotHappenGivesTwoAndLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path file = dir / "new.vnk";
    WriterSeams seams;
    // Another program puts a folder with something in it where the new file was to go.
    seams.beforeRename = [&](const fs::path&) {
        fs::create_directory(file);
        testing::WriteBytes(file / "theirs.txt", Bytes(3, 7));
    };
    const FileResult result = SaveToFile(Old(), file, seams);
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.reason.rfind("cannot replace: ", 0), 0u) << result.reason;
    EXPECT_EQ(testing::ReadBytes(file / "theirs.txt"), Bytes(3, 7));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vnk
