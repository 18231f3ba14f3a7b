#include "icon_crop.h"

#include <array>
#include <cstring>

CropGeometry ComputeCrop(int cx, int cy, int s, int P, int bw, int bh) {
    CropGeometry g;
    const int half = s / 2;
    int left = cx - half < 0 ? 0 : cx - half;
    int top = cy - half < 0 ? 0 : cy - half;
    int right, bottom;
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

QImage CropPicture(const QImage& picture, const CropGeometry& g) {
    const int sourceWidth = g.right - g.left, sourceHeight = g.bottom - g.top;
    if (g.cropWidth <= 0 || g.cropHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return {};
    QImage crop(g.cropWidth, g.cropHeight, QImage::Format_BGR888);
    for (int y = 0; y < g.cropHeight; ++y) {
        const uchar* source =
            picture.constScanLine(g.top + NearestIndex(y, sourceHeight, g.cropHeight));
        uchar* target = crop.scanLine(y);
        if (sourceWidth == g.cropWidth) {
            std::memcpy(target, source + 3 * g.left, 3 * static_cast<std::size_t>(g.cropWidth));
            continue;
        }
        for (int x = 0; x < g.cropWidth; ++x)
            std::memcpy(target + 3 * x,
                        source + 3 * (g.left + NearestIndex(x, sourceWidth, g.cropWidth)), 3);
    }
    return crop;
}

bool ScaleToIcon(const QImage& crop, vnk::IconBitmap& icon) {
    if (crop.isNull() || crop.width() == 0 || crop.height() == 0) return false;
    const int size = vnk::IconBitmap::kSize;
    for (int y = 0; y < size; ++y) {
        const uchar* source = crop.constScanLine(NearestIndex(y, crop.height(), size));
        std::uint8_t* target = icon.Row(y);
        for (int x = 0; x < size; ++x)
            std::memcpy(target + 3 * x, source + 3 * NearestIndex(x, crop.width(), size), 3);
    }
    return true;
}

void MakeOffImage(QImage& crop) {
    if (crop.format() != QImage::Format_BGR888) crop = crop.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < crop.height(); ++y) {
        uchar* pixel = crop.scanLine(y);
        for (int x = 0; x < crop.width(); ++x, pixel += 3) {
            const int blue = pixel[0], green = pixel[1], red = pixel[2];
            const auto grey = static_cast<uchar>((21 * red + 72 * green + 7 * blue) / 100);
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
    }
}

void MakeOffImage(vnk::IconBitmap& icon) {
    for (std::size_t i = 0; i < vnk::IconBitmap::kBytes; i += 3) {
        const int blue = icon.pixels[i], green = icon.pixels[i + 1], red = icon.pixels[i + 2];
        const auto grey = static_cast<std::uint8_t>((21 * red + 72 * green + 7 * blue) / 100);
        icon.pixels[i] = icon.pixels[i + 1] = icon.pixels[i + 2] = grey;
    }
}

bool RenderSelection(const QImage& picture, const CropGeometry& g, vnk::IconBitmap& icon) {
    const int sourceWidth = g.right - g.left, sourceHeight = g.bottom - g.top;
    if (g.cropWidth <= 0 || g.cropHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    const int size = vnk::IconBitmap::kSize;
    // Icon pixel -> crop pixel -> picture pixel, the two nearest-pixel steps composed.
    std::array<int, vnk::IconBitmap::kSize> columns;
    for (int x = 0; x < size; ++x)
        columns[x] = 3 * (g.left + NearestIndex(NearestIndex(x, g.cropWidth, size), sourceWidth,
                                                g.cropWidth));
    for (int y = 0; y < size; ++y) {
        const int row =
            g.top + NearestIndex(NearestIndex(y, g.cropHeight, size), sourceHeight, g.cropHeight);
        const uchar* source = picture.constScanLine(row);
        std::uint8_t* target = icon.Row(y);
        for (int x = 0; x < size; ++x)
            std::memcpy(target + 3 * x, source + columns[x], 3);
    }
    return true;
}
