// A path the system accepts is one the editor saves to, however little room its length leaves for
// the temporary file's longer name beside it.
#include <gtest/gtest.h>
#include <limits.h>

#include <filesystem>
#include <string>

#include "configuration_io.h"
#include "system_configuration.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Folders under `base`, then a file name of about 100 bytes, making a path of exactly `length`: the
// temporary name, 15 bytes longer than a short name, then makes a path longer than the system
// takes.
fs::path PathOfLength(const fs::path& base, std::size_t length) {
    std::size_t nameBytes = 100;
    fs::path folder = base;
    for (;;) {
        const std::size_t left = length - folder.string().size() - 1 - nameBytes;
        if (left == 0) break;
        if (left == 1) {
            ++nameBytes;  // no folder name is that short
            continue;
        }
        folder /= std::string(std::min<std::size_t>(200, left - 1), 'f');
    }
    fs::create_directories(folder);
    return folder / (std::string(nameBytes - 4, 'n') + ".vnk");
}

TEST(LongPath, ANearLimitPathIsSavedReplacedAndLoaded) {
    vnk::testing::TempDir dir;
    const fs::path path = PathOfLength(dir.path(), 4090);
    ASSERT_EQ(path.string().size(), 4090u);
    ASSERT_LT(path.string().size(), std::size_t{PATH_MAX});

    vnk::SystemConfiguration first;
    first.systemSettings.currentLimitStep = 4;
    vnk::SystemConfiguration second;
    second.buttonPadSettings.pageCount = 3;
    vnk::testing::AddCustomIcon(second, vnk::testing::DrawnIcon(1), vnk::testing::DrawnIcon(2));
    for (const vnk::SystemConfiguration* saved : {&first, &second}) {
        const vnk::FileResult save = vnk::SaveToFile(*saved, path);
        ASSERT_EQ(save.code, 0) << save.reason;
        vnk::SystemConfiguration loaded;
        const vnk::FileResult load = vnk::LoadFromFile(loaded, path);
        ASSERT_EQ(load.code, 0) << load.reason;
        EXPECT_EQ(loaded.systemSettings, saved->systemSettings);
        EXPECT_EQ(loaded.buttonPadSettings.pageCount, saved->buttonPadSettings.pageCount);
        EXPECT_EQ(loaded.buttonPadSettings.icons.CustomCount(),
                  saved->buttonPadSettings.icons.CustomCount());
        // No temporary file is left beside it.
        EXPECT_EQ(vnk::testing::FolderEntries(path.parent_path()),
                  std::vector<std::string>{path.filename().string()});
    }
}

}  // namespace
