#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace vnk {

// A decoded picture: rows from the top, 3 bytes a pixel in blue, green, red order.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgr;
};

struct PictureDecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Both throw PictureDecodeError for data that is not a complete picture of their format.
DecodedPicture DecodePng(std::span<const std::uint8_t> data);
DecodedPicture DecodeJpeg(std::span<const std::uint8_t> data);

// A JPEG as people save photographs: as DecodeJpeg, and besides that CMYK and YCCK pictures are
// converted to colour and the picture is turned upright by its EXIF orientation (width and height
// swap for orientations 5 to 8). For the icon editor's picture files, not the built-in pictures.
DecodedPicture DecodeJpegPhoto(std::span<const std::uint8_t> data);

}  // namespace vnk
