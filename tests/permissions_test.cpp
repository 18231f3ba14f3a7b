// Files and folders the user may not read or write. The tests run the load or save in a child
// that gives up root's privileges, since root would be let through.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "child_process.h"
#include "configuration_io.h"
#include "test_support.h"

namespace vnk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::TempDir;

SystemConfiguration Saved() {
    SystemConfiguration configuration;
    testing::AddCustomIcon(configuration, testing::DrawnIcon(3), testing::DrawnIcon(4));
    configuration.systemSettings.twoModules = 1;
    return configuration;
}

std::string Outcome(const FileResult& result, bool untouched) {
    return std::to_string(result.code) + " " + result.reason + (untouched ? "" : " (changed)");
}

TEST(Permissions, RefusedWithTheSystemsReasonAndNothingChanged) {
    struct Case {
        const char* name;
        const char* file;     // under the test's folder
        mode_t fileMode;      // for the file, already saved
        mode_t folderMode;    // for the folder holding it
        bool save;            // else load
        const char* outcome;  // code and reason
    };
    // The modes keep out the files' owner as well, so the cases hold for any user.
    const Case cases[] = {
        {"load a file it may not read", "box/a.vnk", 0200, 0777, false,
         "2 cannot open: Permission denied"},
        {"load from a folder it may not enter", "box/a.vnk", 0644, 0666, false,
         "2 cannot open: Permission denied"},
        {"save over a file only its group may write", "box/a.vnk", 0020, 0777, true,
         "2 cannot open: Permission denied"},
        {"save in a folder it may not write", "box/a.vnk", 0666, 0555, true,
         "2 cannot create a file in its folder: Permission denied"},
        {"save a new file in a folder it may not write", "box/new.vnk", 0644, 0555, true,
         "2 cannot create a file in its folder: Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::permissions(dir.path(), fs::perms::all);
        fs::create_directory(dir / "box");
        const fs::path file = dir / c.file;
        ASSERT_EQ(SaveToFile(Saved(), dir / "box/a.vnk").code, 0);
        const Bytes before = testing::ReadBytes(dir / "box/a.vnk");
        ::chmod((dir / "box/a.vnk").c_str(), c.fileMode);
        ::chmod((dir / "box").c_str(), c.folderMode);

        bool possible = true;
        const std::string outcome = testing::InUnprivilegedChild(
            [&] {
                if (c.save) return Outcome(SaveToFile(SystemConfiguration(), file), true);
                SystemConfiguration configuration;
                const FileResult result = LoadFromFile(configuration, file);
                return Outcome(result, configuration == SystemConfiguration());
            },
            &possible);
        if (!possible) GTEST_SKIP() << "running as root, and root cannot become user 65534 here";
        EXPECT_EQ(outcome, c.outcome);

        ::chmod((dir / "box").c_str(), 0755);
        ::chmod((dir / "box/a.vnk").c_str(), 0644);
        EXPECT_EQ(testing::ReadBytes(dir / "box/a.vnk"), before);
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(dir / "box"))
            entries.push_back(entry.path().filename());
        EXPECT_EQ(entries, std::vector<std::string>{"a.vnk"}) << "no temporary file is left";
    }
}

}  // namespace
}  // namespace vnk
