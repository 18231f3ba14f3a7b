/*
 * Writes and reads back buffers at sizes around the large-buffer threshold and the 2 MiB page,
 * then checks that a freed buffer is handed out again and that an icon list survives growing,
 * copying and shrinking. A buffer is freed with the byte count it was allocated with, and the
 * tests keep to that pairing throughout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

#include "icon_bitmap.h"
#include "large_buffer.h"
#include "test_support.h"

namespace vnk {
namespace {

TEST(LargeBuffer, HoldsWhatIsWrittenAtEverySizeAndLargeOnesStartOnA2MiBBoundary) {
    for (std::size_t bytes :
         {std::size_t(1), std::size_t(4096), kLargeBufferBytes - 1, kLargeBufferBytes,
          std::size_t(2) << 20, (std::size_t(2) << 20) + 1, std::size_t(5'000'000)}) {
        SCOPED_TRACE(bytes);
        auto* data = static_cast<std::uint8_t*>(AllocateLargeBuffer(bytes));
        // The i / 4099 term shifts the pattern along the buffer. With i * 13 alone it would repeat
        // every 256 bytes, and two 4096-byte pages backed by the same memory would still compare
        // equal.
        for (std::size_t i = 0; i < bytes; ++i)
            data[i] = static_cast<std::uint8_t>(i * 13 + i / 4099);
        bool same = true;
        for (std::size_t i = 0; i < bytes; ++i)
            same = same && data[i] == static_cast<std::uint8_t>(i * 13 + i / 4099);
        EXPECT_TRUE(same);
        if (bytes >= kLargeBufferBytes) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % (std::size_t(2) << 20), 0u);
        }
        FreeLargeBuffer(data, bytes);
    }
}

TEST(LargeBuffer, AFreedBufferIsUsedAgainForTheNextOfItsSize) {
    const std::size_t bytes = 3'000'000;
    void* first = AllocateLargeBuffer(bytes);
    static_cast<std::uint8_t*>(first)[bytes - 1] = 7;
    FreeLargeBuffer(first, bytes);
    void* again = AllocateLargeBuffer(bytes - 1000);  // the same number of 2 MiB pages
    EXPECT_EQ(again, first);
    // The first buffer is in use again here, so another of that size must lie elsewhere.
    void* other = AllocateLargeBuffer(bytes);
    EXPECT_NE(other, again);
    FreeLargeBuffer(other, bytes);
    FreeLargeBuffer(again, bytes - 1000);
}

TEST(LargeBuffer, IconListsKeepTheirPicturesWhileGrowingPastTheThreshold) {
    IconList list;
    for (int i = 0; i < 70; ++i)
        list.push_back(testing::DrawnIcon(i));
    // Without this the checks below could pass on a list that never got large.
    ASSERT_GE(list.capacity() * sizeof(IconBitmap), kLargeBufferBytes);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(list[i], testing::DrawnIcon(i)) << i;
    const IconList copy = list;
    EXPECT_EQ(copy, list);
    list.resize(3);
    list.shrink_to_fit();
    EXPECT_EQ(list[2], testing::DrawnIcon(2));
    EXPECT_EQ(IconList(2)[1], IconBitmap{}) << "new pictures are black";
}

}  // namespace
}  // namespace vnk
