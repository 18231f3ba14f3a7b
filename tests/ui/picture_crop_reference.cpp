/*
 * Crops, scales and greys pictures one step after another on Qt images. CropPicture cuts the
 * source rectangle out at the crop's own size, ScaleToIcon samples that crop onto the icon, and
 * MakeOffImage turns a crop grey in place. RenderSelection instead hands the picture's own pixels
 * to the core, which goes to the icon in one call. The code counts on three bytes a pixel, in the
 * order blue, green, red.
 */
#include "picture_crop_reference.h"

#include <cstring>

QImage CropPicture(const QImage& picture, const CropGeometry& g) {
    const int sourceWidth = g.right - g.left, sourceHeight = g.bottom - g.top;
    if (g.cropWidth <= 0 || g.cropHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return {};
    QImage crop(g.cropWidth, g.cropHeight, QImage::Format_BGR888);
    for (int y = 0; y < g.cropHeight; ++y) {
        const uchar* source =
            picture.constScanLine(g.top + NearestIndex(y, sourceHeight, g.cropHeight));
        uchar* target = crop.scanLine(y);
        // At equal widths a source column stands for one crop column, so the row is copied whole.
        // Otherwise the columns are picked singly.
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
    // The loop steps three bytes a pixel, so another layout is converted first.
    if (crop.format() != QImage::Format_BGR888) crop = crop.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < crop.height(); ++y) {
        uchar* pixel = crop.scanLine(y);
        // The grey is worked out from the old bytes before any of the three is overwritten;
        // pixel[2] is red.
        for (int x = 0; x < crop.width(); ++x, pixel += 3)
            pixel[0] = pixel[1] = pixel[2] = vnk::OffGrey(pixel[2], pixel[1], pixel[0]);
    }
}

bool RenderSelection(const QImage& picture, const CropGeometry& g, vnk::IconBitmap& icon) {
    if (picture.format() != QImage::Format_BGR888) return false;
    // The view borrows the picture's memory. The row length is passed separately because Qt pads
    // rows to four bytes: 5 pixels fill 15 bytes of a 16-byte row.
    const vnk::BgrPictureView view{picture.constBits(),
                                   static_cast<std::size_t>(picture.bytesPerLine()),
                                   picture.width(), picture.height()};
    return vnk::RenderSelection(view, g, icon);
}
