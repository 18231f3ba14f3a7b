/*
 * Turns a square placed on the preview into an icon. ComputeCrop maps the square to a rectangle of
 * picture pixels, RenderSelection samples that rectangle into the icon, and MakeOffImage can then
 * grey the result in place. The geometry must be computed for the same picture that is rendered,
 * because RenderSelection does not compare it with the picture's size.
 */
#include "icon_crop.h"

#include <array>
#include <cstring>

namespace vnk {

CropGeometry ComputeCrop(int cx, int cy, int s, int P, int bw, int bh) {
    CropGeometry g;
    const int half = s / 2;
    int left = cx - half < 0 ? 0 : cx - half;
    int top = cy - half < 0 ? 0 : cy - half;
    int right, bottom;
    // A square over the far edge is moved back, not shrunk: with P 300, s 100 and cx 280, left
    // goes from 230 to 200. This needs s no larger than P, or left turns negative.
    if (left + s > P) {
        left = P - s;
        right = P;
    } else {
        right = left + s;
    }
    if (top + s > P) {
        top = P - s;
        bottom = P;
    } else {
        bottom = top + s;
    }
    g.selectionLeft = left;
    g.selectionTop = top;
    g.selectionRight = right;
    g.selectionBottom = bottom;

    // In doubles, every conversion truncating toward zero.
    const double sw = static_cast<double>(s) / P * bw;
    const double sh = static_cast<double>(s) / P * bh;
    const double sx = static_cast<double>(cx) / P * bw;
    const double sy = static_cast<double>(cy) / P * bh;
    g.left = static_cast<int>(sx - 0.5 * sw);
    g.top = static_cast<int>(sy - 0.5 * sh);
    if (g.left < 0) g.left = 0;
    if (g.top < 0) g.top = 0;
    g.right = static_cast<int>(sw + g.left);
    g.bottom = static_cast<int>(sh + g.top);
    // With bw 400, s 100, P 300 and cx 280, sw is 133.33, so left becomes 266 and right 400: 134
    // source pixels for a cropWidth of 133.
    if (g.right > bw) {
        g.right = bw;
        g.left = static_cast<int>(bw - sw);
    }
    if (g.bottom > bh) {
        g.bottom = bh;
        g.top = static_cast<int>(bh - sh);
    }
    g.cropWidth = static_cast<int>(sw);
    g.cropHeight = static_cast<int>(sh);
    return g;
}

int NearestIndex(int index, int sourceLength, int targetLength) {
    // The source pixel under the middle of the target pixel.
    return static_cast<int>((2LL * index + 1) * sourceLength / (2LL * targetLength));
}

bool RenderSelection(const BgrPictureView& picture, const CropGeometry& g, IconBitmap& icon) {
    const int sourceWidth = g.right - g.left, sourceHeight = g.bottom - g.top;
    if (g.cropWidth <= 0 || g.cropHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    const int size = IconBitmap::kSize;
    // Icon pixel -> crop pixel -> picture pixel, the two nearest-pixel steps composed.
    std::array<std::size_t, IconBitmap::kSize> columns;
    // Every row uses the same columns, so their byte offsets are worked out once.
    for (int x = 0; x < size; ++x)
        columns[x] =
            3 * static_cast<std::size_t>(g.left + NearestIndex(NearestIndex(x, g.cropWidth, size),
                                                               sourceWidth, g.cropWidth));
    for (int y = 0; y < size; ++y) {
        const int row =
            g.top + NearestIndex(NearestIndex(y, g.cropHeight, size), sourceHeight, g.cropHeight);
        const std::uint8_t* source = picture.rows + picture.stride * static_cast<std::size_t>(row);
        std::uint8_t* target = icon.Row(y);
        for (int x = 0; x < size; ++x)
            std::memcpy(target + 3 * x, source + columns[x], 3);
    }
    return true;
}

std::uint8_t OffGrey(int red, int green, int blue) {
    // The weights add up to 100, so white stays 255 and channels of 0 to 255 always fit the byte;
    // pure red gives 5355 / 100 = 53.
    return static_cast<std::uint8_t>((21 * red + 72 * green + 7 * blue) / 100);
}

void MakeOffImage(IconBitmap& icon) {
    for (std::size_t i = 0; i < IconBitmap::kBytes; i += 3) {
        // Pixels are stored blue first, so red is at i + 2.
        const std::uint8_t grey = OffGrey(icon.pixels[i + 2], icon.pixels[i + 1], icon.pixels[i]);
        icon.pixels[i] = icon.pixels[i + 1] = icon.pixels[i + 2] = grey;
    }
}

}  // namespace vnk
