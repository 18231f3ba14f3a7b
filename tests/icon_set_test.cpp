#include <gtest/gtest.h>

#include <string>

#include "embedded_resources.h"
#include "icon_set.h"
#include "picture_decoder.h"
#include "test_support.h"

namespace vnk {
namespace {

IconBitmap DecodedResource(const std::string& name) {
    auto data = FindEmbeddedResource(name);
    EXPECT_TRUE(data) << name;
    const DecodedPicture picture = DecodeJpeg(*data);
    IconBitmap bitmap;
    std::copy(picture.bgr.begin(), picture.bgr.end(), bitmap.pixels.begin());
    return bitmap;
}

TEST(EmbeddedResources, LookupIgnoresCase) {
    for (const char* name : {"ResBlankIcon", "resblankicon", "JPGIMAGE_128", "JpgImage_1"})
        EXPECT_TRUE(FindEmbeddedResource(name)) << name;
    for (const char* name : {"JpgImage_0", "JpgImage_129", "JpgImage_01", ""})
        EXPECT_FALSE(FindEmbeddedResource(name)) << name;
}

TEST(IconSet, BuiltInListsHoldTheBlankThenOffAndOnPictures) {
    const IconSet icons;
    ASSERT_EQ(icons.builtInOff->size(), 65u);
    ASSERT_EQ(icons.builtInOn->size(), 65u);
    EXPECT_EQ((*icons.builtInOff)[0], IconBitmap{}) << "blank is all black";
    EXPECT_EQ((*icons.builtInOn)[0], IconBitmap{});
    for (int k : {1, 14, 64}) {
        SCOPED_TRACE(k);
        EXPECT_EQ((*icons.builtInOff)[k], DecodedResource("JpgImage_" + std::to_string(k)));
        EXPECT_EQ((*icons.builtInOn)[k], DecodedResource("JpgImage_" + std::to_string(k + 64)));
    }
    EXPECT_EQ(icons.IconCount(), 64);
    EXPECT_TRUE(icons.customOn->empty());
}

TEST(IconSet, DrawIconByNumber) {
    IconSet icons;
    const IconBitmap on = testing::DrawnIcon(5), off = testing::DrawnIcon(6);
    icons.customOn->push_back(on);
    icons.customOff->push_back(off);
    struct Case {
        int number;
        bool on;
        const IconBitmap* expected;  // null: nothing drawn
    };
    const Case cases[] = {
        {0, true, &(*icons.builtInOn)[0]},
        {7, false, &(*icons.builtInOff)[7]},
        {64, true, &(*icons.builtInOn)[64]},
        {65, true, &on},
        {65, false, &off},
        {66, true, nullptr},
        {124, false, nullptr},
        {-1, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        IconBitmap canvas = testing::NoiseIcon(c.number + 1000);
        const IconBitmap before = canvas;
        EXPECT_EQ(icons.DrawIcon(canvas, c.number, c.on), c.expected != nullptr);
        EXPECT_EQ(canvas, c.expected ? *c.expected : before);
    }
}

TEST(IconSet, CountsCustomIcons) {
    IconSet icons;
    for (int i = 0; i < 60; ++i) {
        icons.customOn->push_back(IconBitmap{});
        icons.customOff->push_back(IconBitmap{});
    }
    EXPECT_EQ(icons.IconCount(), 124);
}

TEST(IconSet, MissingOrBrokenPictureFailsTheConstruction) {
    const auto withOut = [](const std::string& missing) {
        return [missing](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
            if (name == missing) return std::nullopt;
            return FindEmbeddedResource(name);
        };
    };
    EXPECT_THROW(IconSet{withOut("ResBlankIcon")}, MissingResourceError);
    EXPECT_THROW(IconSet{withOut("JpgImage_100")}, MissingResourceError);

    const auto jpeg = *FindEmbeddedResource("JpgImage_3");
    const std::vector<std::uint8_t> truncated(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    const std::vector<std::uint8_t> garbage(300, 0x42);
    for (const auto* broken : {&truncated, &garbage}) {
        ResourceLookup lookup =
            [&](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
            if (name == "JpgImage_3") return std::span<const std::uint8_t>(*broken);
            return FindEmbeddedResource(name);
        };
        EXPECT_THROW(IconSet{lookup}, PictureDecodeError);
    }
    EXPECT_NO_THROW(IconSet{ResourceLookup(FindEmbeddedResource)});
}

}  // namespace
}  // namespace vnk
