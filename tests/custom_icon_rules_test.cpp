/*
 * Pins the rules for making and keeping custom icons. ComputeCrop turns a square on a 163-pixel
 * preview into picture pixels, RenderSelection samples that part into a bitmap, and MakeOffImage
 * turns a bitmap grey in place. The collection tests follow what a pad must keep in step: the on
 * and off lists, slot for slot, and the icon numbers its buttons hold. Those numbers start at 65
 * for slot 0, so they move when an earlier slot is removed.
 */
#include <gtest/gtest.h>

#include <array>

#include "custom_icon_collection.h"
#include "editor_texts.h"
#include "icon_crop.h"
#include "test_support.h"

namespace vnk {
namespace {

// A picture whose every pixel says where it is: blue = x, green = y, red = x ^ y.
DecodedPicture Coordinates(int width, int height) {
    // Coordinates are cut to a byte, so a side over 256 would repeat values; the tests here use
    // 150 and 2. Rows follow each other without padding.
    DecodedPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.bgr.insert(picture.bgr.end(),
                               {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                static_cast<std::uint8_t>(x ^ y)});
    return picture;
}

TEST(IconCrop, GeometryAtTheEdgesOfPreviewAndPicture) {
    struct Case {
        const char* name;
        int cx, cy, s, bw, bh;
        std::array<int, 4> selection, source;
        int cropWidth, cropHeight;
    };
    // The two axes scale separately, and the side is scaled by itself and then added to the near
    // edge. For the 326-wide picture the left edge is 133 * 326 / 163 = 266 and the width 30 * 326
    // / 163 = 60, so the right edge is 326. For the 2-pixel picture 25 * 2 / 163 truncates to 0,
    // although scaling the right edge 94 directly would give 1.
    const Case cases[] = {
        {"whole picture", 81, 81, 163, 200, 100, {0, 0, 163, 163}, {0, 0, 200, 100}, 200, 100},
        {"centre past the top left", -5, -5, 25, 163, 163, {0, 0, 25, 25}, {0, 0, 25, 25}, 25, 25},
        {"centre past the bottom right",
         400,
         170,
         30,
         326,
         163,
         {133, 133, 163, 163},
         {266, 133, 326, 163},
         60,
         30},
        {"odd size rounds the half down",
         50,
         50,
         26,
         163,
         163,
         {37, 37, 63, 63},
         {37, 37, 63, 63},
         26,
         26},
        {"picture smaller than a crop pixel",
         81,
         81,
         25,
         2,
         2,
         {69, 69, 94, 94},
         {0, 0, 0, 0},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CropGeometry g = ComputeCrop(c.cx, c.cy, c.s, 163, c.bw, c.bh);
        EXPECT_EQ(
            (std::array{g.selectionLeft, g.selectionTop, g.selectionRight, g.selectionBottom}),
            c.selection);
        EXPECT_EQ((std::array{g.left, g.top, g.right, g.bottom}), c.source);
        EXPECT_EQ(g.cropWidth, c.cropWidth);
        EXPECT_EQ(g.cropHeight, c.cropHeight);
    }
}

TEST(IconCrop, NearestIndexTakesThePixelUnderTheMiddle) {
    // The expected values fit (2 * index + 1) * source / (2 * target), truncated. With 2 pixels
    // spread over 75, index 36 gives 146 / 150 = 0 and index 37 gives 150 / 150 = 1.
    const std::array<int, 4> cases[] = {// index, source, target, expected
                                        {0, 2, 75, 0},  {36, 2, 75, 0},     {37, 2, 75, 1},
                                        {74, 2, 75, 1}, {0, 150, 75, 1},    {74, 150, 75, 149},
                                        {5, 75, 75, 5}, {74, 1000, 75, 993}};
    for (const auto& [index, source, target, expected] : cases)
        EXPECT_EQ(NearestIndex(index, source, target), expected)
            << index << " of " << target << " from " << source;
}

TEST(IconCrop, RenderSamplesThePictureAndHonoursTheRowStride) {
    const DecodedPicture picture = Coordinates(150, 150);
    const CropGeometry whole = ComputeCrop(81, 81, 163, 163, 150, 150);
    IconBitmap icon;
    ASSERT_TRUE(RenderSelection(ViewOf(picture), whole, icon));
    // Every other column and row: icon pixel (x, y) shows picture pixel (2x + 1, 2y + 1).
    for (const auto& [x, y] : {std::array{0, 0}, {74, 0}, {10, 63}, {74, 74}}) {
        const std::uint8_t* pixel = icon.Row(y) + 3 * x;
        EXPECT_EQ(pixel[0], 2 * x + 1);
        EXPECT_EQ(pixel[1], 2 * y + 1);
    }

    // The same picture with 5 bytes of padding after each row gives the same icon.
    std::vector<std::uint8_t> padded;
    for (int y = 0; y < 150; ++y) {
        // A row is 150 * 3 = 450 bytes, and 455 with its padding, the stride passed below.
        // Assuming 450 there would shift the samples 5 bytes more with each row.
        padded.insert(padded.end(), picture.bgr.begin() + 450 * y,
                      picture.bgr.begin() + 450 * (y + 1));
        padded.insert(padded.end(), 5, 0xee);
    }
    IconBitmap fromPadded;
    ASSERT_TRUE(RenderSelection({padded.data(), 455, 150, 150}, whole, fromPadded));
    EXPECT_EQ(fromPadded, icon);

    IconBitmap untouched;
    // The fill makes a stray write visible when the render is refused.
    untouched.pixels.fill(7);
    const DecodedPicture tiny = Coordinates(2, 2);
    EXPECT_FALSE(RenderSelection(ViewOf(tiny), ComputeCrop(81, 81, 25, 163, 2, 2), untouched));
    EXPECT_EQ(untouched.pixels[0], 7) << "an empty crop draws nothing";
}

TEST(IconCrop, OffImageGreyValues) {
    // The values fit weights of 0.21, 0.72 and 0.07 with the sum truncated once: 10, 20, 30 gives
    // 2.1 + 14.4 + 2.1 = 18.6, so 18. Truncating the parts one by one would turn white into 53 +
    // 183 + 17 = 253.
    const std::array<int, 4> cases[] = {// red, green, blue, grey
                                        {255, 0, 0, 53},      {0, 255, 0, 183}, {0, 0, 255, 17},
                                        {255, 255, 255, 255}, {0, 0, 0, 0},     {10, 20, 30, 18},
                                        {1, 1, 1, 1},         {99, 1, 1, 21}};
    IconBitmap icon;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        icon.pixels[3 * i] = static_cast<std::uint8_t>(cases[i][2]);
        icon.pixels[3 * i + 1] = static_cast<std::uint8_t>(cases[i][1]);
        icon.pixels[3 * i + 2] = static_cast<std::uint8_t>(cases[i][0]);
    }
    MakeOffImage(icon);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int grey = cases[i][3];
        EXPECT_EQ((std::array<int, 3>{icon.pixels[3 * i], icon.pixels[3 * i + 1],
                                      icon.pixels[3 * i + 2]}),
                  (std::array{grey, grey, grey}))
            << cases[i][0] << "," << cases[i][1] << "," << cases[i][2];
    }
}

TEST(CustomIconCollection, SixtyIconsAndNoMore) {
    ButtonPadSettings pad;
    // Off pictures are numbered one ahead of the on pictures, so a mix-up of the two lists would
    // show in slot 59.
    for (int i = 0; i < kMaxCustomIcons; ++i)
        ASSERT_TRUE(AddCustomIcon(pad, testing::DrawnIcon(i), testing::DrawnIcon(i + 1)));
    EXPECT_FALSE(AddCustomIcon(pad, testing::DrawnIcon(0), testing::DrawnIcon(0)));
    EXPECT_FALSE(InsertCustomIcon(pad, 0, testing::DrawnIcon(0), testing::DrawnIcon(0)));
    EXPECT_EQ(pad.icons.CustomCount(), kMaxCustomIcons);
    EXPECT_EQ((*pad.icons.customOn)[59], testing::DrawnIcon(59));
    EXPECT_EQ((*pad.icons.customOff)[59], testing::DrawnIcon(60));
    EXPECT_EQ(kCustomIconLimitMessage,
              "There is a limit of 60 custom images - please remove an existing one before adding "
              "new ones");
}

TEST(CustomIconCollection, TheFirstButtonUsingAnIconIsFoundOnAnyPage) {
    const struct {
        // The order of the users here does not matter: the lowest page wins, then the lowest
        // button on it. Places in the answer count from 1, so page 0, button 11 comes back as {1,
        // 12}.
        std::vector<std::array<int, 2>> users;  // page, button from 0
        std::optional<ButtonPlace> first;
    } cases[] = {
        {{}, std::nullopt},
        {{{4, 2}}, ButtonPlace{5, 3}},  // beyond the page count of 1
        {{{4, 2}, {1, 0}, {0, 11}}, ButtonPlace{1, 12}},
        {{{1, 0}, {1, 11}}, ButtonPlace{2, 1}},
    };
    for (const auto& c : cases) {
        ButtonPadSettings pad;
        for (const auto& [page, button] : c.users)
            pad.buttonPages[page][button].icon = 66;
        EXPECT_EQ(FirstButtonUsingIcon(pad.buttonPages, 66), c.first) << c.users.size();
    }
    EXPECT_EQ(IconInUseMessage(5, 3),
              "Icon in use for button 3 on page 5. Please change the icon before deleting.");
}

TEST(CustomIconCollection, RemovingASlotRenumbersTheLaterIconsButtons) {
    ButtonPadSettings pad;
    for (int i = 0; i < 3; ++i)
        AddCustomIcon(pad, testing::DrawnIcon(i), testing::DrawnIcon(10 + i));
    pad.buttonPages[0][0].icon = 64;  // built-in
    pad.buttonPages[0][1].icon = 65;  // before the removed slot
    pad.buttonPages[2][5].icon = 67;  // after it
    pad.buttonPages[4][11].icon = 67;
    const ButtonPadSettings before = pad;
    // The list itself is copied, because the picture in slot 1 is needed again after its removal.
    const IconList onBefore = *pad.icons.customOn;

    EXPECT_FALSE(RemoveCustomIcon(pad, 3));
    EXPECT_FALSE(RemoveCustomIcon(pad, -1));
    // Slot 1 is icon 66, so both buttons showing 67 must drop to 66, on whatever page they are,
    // while 64 and 65 stay.
    ASSERT_TRUE(RemoveCustomIcon(pad, 1));
    EXPECT_EQ(pad.icons.CustomCount(), 2);
    EXPECT_EQ((*pad.icons.customOn)[1], testing::DrawnIcon(2));
    EXPECT_EQ((*pad.icons.customOff)[1], testing::DrawnIcon(12));
    EXPECT_EQ(pad.buttonPages[0][0].icon, 64);
    EXPECT_EQ(pad.buttonPages[0][1].icon, 65);
    EXPECT_EQ(pad.buttonPages[2][5].icon, 66);
    EXPECT_EQ(pad.buttonPages[4][11].icon, 66);
    EXPECT_EQ(ButtonPadSettingsProblem(pad), "");

    // Undo: the pictures back at their slot, the numbers back as they were.
    ASSERT_TRUE(InsertCustomIcon(pad, 1, onBefore[1], testing::DrawnIcon(11)));
    pad.buttonPages = before.buttonPages;
    EXPECT_EQ(*pad.icons.customOn, onBefore);
    EXPECT_EQ(pad.buttonPages, before.buttonPages);
    EXPECT_FALSE(InsertCustomIcon(pad, 5, onBefore[0], onBefore[0])) << "past the end";
}

}  // namespace
}  // namespace vnk
