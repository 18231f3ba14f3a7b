#pragma once

#include <cstdint>
#include <vector>

#include "icon_bitmap.h"

namespace vnk::workload {

// A picture like a photo someone would turn into a custom icon: smooth gradients, hard-edged
// shapes with their own shading, and mild sensor noise. The same seed gives the same pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;  // rows from the top, blue, green, red
};

Picture SyntheticPhoto(unsigned seed, int width, int height);

// The square of `size` pixels at (x, y), scaled to 75 x 75 by taking the nearest pixel, as the
// editor does when it imports a picture.
IconBitmap NearestCrop(const Picture& picture, int x, int y, int size);

}  // namespace vnk::workload
