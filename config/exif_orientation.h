#pragma once

#include <cstdint>
#include <span>

namespace vnk {

// The orientation, 1 to 8 as EXIF numbers them, that the contents of a JPEG's APP1 marker give
// its picture. 1 (upright as stored) for contents that are not an EXIF block, are cut short or
// name no orientation in that range: a camera's broken block must not stop the picture loading.
int ExifOrientation(std::span<const std::uint8_t> app1);

// Whether turning a picture upright by this orientation swaps its width and height (5 to 8).
inline bool OrientationSwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

}  // namespace vnk
