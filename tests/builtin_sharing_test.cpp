// Going back to the defaults must stay cheap: the built-in pictures are decoded once per process
// and every configuration shares them.
#include <gtest/gtest.h>

#include "system_configuration.h"
#include "test_support.h"

namespace vnk {
namespace {

TEST(BuiltInPictures, AreDecodedOnceAndSharedByEveryConfiguration) {
    SystemConfiguration first;
    SystemConfiguration edited;
    testing::AddCustomIcon(edited, testing::DrawnIcon(1), testing::DrawnIcon(2));
    const IconSet& shared = first.buttonPadSettings.icons;
    for (int round = 0; round < 2; ++round) {
        edited.ResetToDefaults();
        const IconSet& icons = edited.buttonPadSettings.icons;
        EXPECT_EQ(icons.builtInOn.get(), shared.builtInOn.get());
        EXPECT_EQ(icons.builtInOff.get(), shared.builtInOff.get());
        EXPECT_EQ(icons.CustomCount(), 0);
    }
    const IconSet fresh;
    EXPECT_EQ(fresh.builtInOn.get(), shared.builtInOn.get());
    EXPECT_NE(fresh.customOn.get(), shared.customOn.get()) << "custom lists are each set's own";
}

}  // namespace
}  // namespace vnk
