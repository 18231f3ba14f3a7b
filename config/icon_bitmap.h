#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "large_buffer.h"

namespace vnk {

// A button icon picture: 75 x 75 pixels, 24-bit colour, stored as 75 rows from the top, each row
// 75 pixels from the left, each pixel blue, green, red. This is also its layout in a file.
struct IconBitmap {
    static constexpr int kSize = 75;
    static constexpr std::size_t kRowBytes = kSize * 3;
    static constexpr std::size_t kBytes = kRowBytes * kSize;  // 16875

    std::array<std::uint8_t, kBytes> pixels{};

    std::uint8_t* Row(int y) { return pixels.data() + y * kRowBytes; }
    const std::uint8_t* Row(int y) const { return pixels.data() + y * kRowBytes; }

    bool operator==(const IconBitmap&) const = default;
};

// Lists of 30 and more pictures take the large buffers' pages.
using IconList = std::vector<IconBitmap, LargeBufferAllocator<IconBitmap>>;

}  // namespace vnk
