/*
 * Paints one button face pixel by pixel, mixing the icon with a flat ground by the mask's alpha.
 * Both pictures are read over the whole 75 x 75 square, so the mask must be at least that large.
 */
#include "button_face.h"

namespace vnk::sheet {

namespace {
constexpr int kGround = 0x40;
}

void ComposeButtonFace(QImage& face, const IconBitmap& icon, const QImage& mask) {
    const int size = IconBitmap::kSize;
    if (face.size() != QSize(size, size) || face.format() != QImage::Format_RGB32)
        face = QImage(size, size, QImage::Format_RGB32);
    face.fill(QColor(kGround, kGround, kGround));
    for (int y = 0; y < size; ++y) {
        const std::uint8_t* source = icon.Row(y);
        auto* target = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const int a = qAlpha(mask.pixel(x, y));
            if (a == 0) continue;
            const int blue = source[3 * x], green = source[3 * x + 1], red = source[3 * x + 2];
            if (a == 255) {
                target[x] = qRgb(red, green, blue);
                continue;
            }
            // Each product is divided and truncated on its own.
            const auto blend = [a](int ink, int ground) {
                // With a = 128, ink 200 and ground 64 this gives 100 + 31 = 131; one division of
                // the sum would give 132.
                return ink * a / 255 + ground * (255 - a) / 255;
            };
            target[x] = qRgb(blend(red, kGround), blend(green, kGround), blend(blue, kGround));
        }
    }
}

}  // namespace vnk::sheet
