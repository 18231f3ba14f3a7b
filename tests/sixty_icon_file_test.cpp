// The largest configuration the editor makes: 60 custom icons from pictures like a user's, saved
// and opened through the fast coders.
#include <gtest/gtest.h>

#include "configuration_io.h"
#include "icon_pixels_reference.h"
#include "lzss_inputs.h"
#include "workloads.h"

namespace vnk {
namespace {

TEST(SixtyIconFile, SavesAndOpensAsTheSameConfigurationWithTheReferencePacking) {
    const SystemConfiguration saved =
        workload::ConfigurationWithIcons(workload::RealisticCustomIcons());
    testing::TempDir dir;
    const auto path = dir / "sixty.vnk";
    ASSERT_EQ(SaveToFile(saved, path).code, 0);

    const testing::Bytes file = testing::ReadBytes(path);
    const auto packed = PackIconPixelsReference(testing::SixtyIconBlock());
    ASSERT_TRUE(packed);
    constexpr std::size_t kIconData = 12 + 185 + 11 + 309;
    EXPECT_EQ(testing::GetU32(file, kIconData - 4), packed->size());
    EXPECT_TRUE(std::equal(packed->begin(), packed->end(), file.begin() + kIconData));

    SystemConfiguration opened;
    ASSERT_EQ(LoadFromFile(opened, path).code, 0);
    EXPECT_EQ(opened, saved);
    ASSERT_EQ(SaveToFile(opened, dir / "again.vnk").code, 0);
    EXPECT_EQ(testing::ReadBytes(dir / "again.vnk"), file);
}

}  // namespace
}  // namespace vnk
