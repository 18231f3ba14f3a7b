// Going back to the defaults must stay cheap: the built-in pictures are shared by every
// configuration, and each is decoded only when something reads it, at most once per process.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "configuration_io.h"
#include "embedded_resources.h"
#include "picture_decoder.h"
#include "system_configuration.h"
#include "test_support.h"

namespace vnk {
namespace {

TEST(BuiltInPictures, AreSharedByEveryConfiguration) {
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

// A lookup of the embedded resources that counts what it is asked for.
struct CountingLookup {
    std::shared_ptr<std::map<std::string, int>> asked =
        std::make_shared<std::map<std::string, int>>();
    std::optional<std::span<const std::uint8_t>> operator()(std::string_view name) const {
        ++(*asked)[std::string(name)];
        return FindEmbeddedResource(name);
    }
};

TEST(BuiltInPictures, AreDecodedWhenFirstReadAndOnlyOnce) {
    const CountingLookup lookup;
    const BuiltInPictures on(lookup, 65);
    EXPECT_EQ(on.DecodedCount(), 0);
    EXPECT_TRUE(lookup.asked->empty()) << "nothing is looked up before it is read";

    const IconBitmap& first = on[7];
    const IconBitmap& again = on[7];
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(on[0], IconBitmap{}) << "the blank picture";
    EXPECT_EQ(on.DecodedCount(), 2);
    EXPECT_EQ(*lookup.asked, (std::map<std::string, int>{{"JpgImage_71", 1}, {"ResBlankIcon", 1}}));

    const BuiltInPictures copyOfOn(lookup, 65);
    const BuiltInPictures off(lookup, 1);
    EXPECT_TRUE(on == copyOfOn) << "comparing reads every picture";
    EXPECT_FALSE(on == off);
    EXPECT_EQ(on.DecodedCount(), 65);
    EXPECT_EQ((*lookup.asked)["JpgImage_71"], 2) << "once by each list";
}

TEST(BuiltInPictures, ThreadsReadingTogetherDecodeEachPictureOnce) {
    const CountingLookup lookup;
    const BuiltInPictures off(lookup, 1);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (std::size_t k = 0; k < off.size(); ++k) {
                const std::size_t index = (k * 7 + t) % off.size();
                if (&off[index] != &off[index]) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(off.DecodedCount(), 65);
    for (const auto& [name, times] : *lookup.asked)
        EXPECT_EQ(times, 1) << name;
}

TEST(BuiltInPictures, ABrokenPictureFailsItsReadAndIsTriedAgain) {
    bool broken = true;
    const std::vector<std::uint8_t> garbage(300, 0x42);
    const BuiltInPictures off(
        [&](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
            if (name == "JpgImage_3" && broken) return std::span<const std::uint8_t>(garbage);
            return FindEmbeddedResource(name);
        },
        1);
    EXPECT_NO_THROW(off[2]);
    EXPECT_THROW(off[3], PictureDecodeError);
    EXPECT_EQ(off.DecodedCount(), 1);
    broken = false;
    EXPECT_NO_THROW(off[3]);
    EXPECT_EQ(off.DecodedCount(), 2);
}

// Checking, dumping and saving a file never shows a built-in picture, so none is decoded for
// them; the shared lists count what this process decoded so far.
TEST(BuiltInPictures, LoadingAndSavingDecodeNone) {
    const IconSet shared;
    const int before = shared.builtInOn->DecodedCount() + shared.builtInOff->DecodedCount();
    SystemConfiguration configuration;
    testing::AddCustomIcon(configuration, testing::DrawnIcon(3), testing::DrawnIcon(4));
    configuration.buttonPadSettings.buttonPages[0][0].icon = kFirstCustomIcon;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(AssembleConfiguration(configuration, bytes).ok());
    SystemConfiguration loaded;
    ASSERT_TRUE(ReadConfiguration(loaded, bytes).ok());
    EXPECT_EQ(loaded.buttonPadSettings.icons.CustomCount(), 1);
    loaded.ResetToDefaults();
    EXPECT_EQ(shared.builtInOn->DecodedCount() + shared.builtInOff->DecodedCount(), before);
}

}  // namespace
}  // namespace vnk
