#pragma once

#include <cstddef>
#include <cstdint>

#include "icon_bitmap.h"
#include "picture_decoder.h"

namespace vnk {

// Where the square selection of the preview (side `previewSide`, centre and size in preview
// coordinates) falls, on the preview and in the picture's own pixels.
struct CropGeometry {
    int selectionLeft = 0, selectionTop = 0, selectionRight = 0, selectionBottom = 0;
    // The source rectangle in the picture: left, top inclusive; right, bottom exclusive.
    int left = 0, top = 0, right = 0, bottom = 0;
    // The crop's size; the source can be one pixel larger after a clamp at the far edges.
    int cropWidth = 0, cropHeight = 0;
};

CropGeometry ComputeCrop(int centreX, int centreY, int selectionSize, int previewSide,
                         int pictureWidth, int pictureHeight);

// The pixel of a source of `sourceLength` that position `index` of `targetLength` shows, when
// scaling by dropping or repeating rows and columns.
int NearestIndex(int index, int sourceLength, int targetLength);

// A 24-bit picture in memory, rows from the top, 3 bytes a pixel in blue, green, red order;
// `stride` bytes from one row to the next. Both editors' pictures can be seen this way.
struct BgrPictureView {
    const std::uint8_t* rows = nullptr;
    std::size_t stride = 0;
    int width = 0;
    int height = 0;
};

inline BgrPictureView ViewOf(const DecodedPicture& picture) {
    return {picture.bgr.data(), 3 * static_cast<std::size_t>(picture.width), picture.width,
            picture.height};
}

// The icon the selection shows, sampled straight from the picture: the same pixels that cropping
// and then scaling (both nearest-pixel) give, at a cost that does not grow with the picture.
// False (and `icon` untouched) when the crop would be empty.
bool RenderSelection(const BgrPictureView& picture, const CropGeometry& geometry, IconBitmap& icon);

// Turns the icon grey in place: q = (21 red + 72 green + 7 blue) / 100, truncated.
std::uint8_t OffGrey(int red, int green, int blue);
void MakeOffImage(IconBitmap& icon);

}  // namespace vnk
