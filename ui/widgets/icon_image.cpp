#include "icon_image.h"

#include <QString>

#include <stdexcept>

QImage ToImage(const vnk::IconBitmap& bitmap) {
    return QImage(bitmap.pixels.data(), vnk::IconBitmap::kSize, vnk::IconBitmap::kSize,
                  static_cast<qsizetype>(vnk::IconBitmap::kRowBytes), QImage::Format_BGR888)
        .copy();
}

QImage DisplayPicture(const vnk::IconSet& icons, int number, bool on, double dpr) {
    if (dpr > 1.0 && number >= 1 && number <= vnk::kBuiltInIconCount) {
        const QImage large(QStringLiteral(":/ui/icons/JpgImage_%1@2x.png")
                               .arg(on ? number + vnk::kBuiltInIconCount : number));
        if (!large.isNull()) return large;
    }
    vnk::IconBitmap picture;
    icons.DrawIcon(picture, number, on);
    return ToImage(picture);
}

QImage ComposeFace(const QImage& picture, const QImage& mask) {
    // The same arithmetic as the 75 x 75 faces: each product divided and truncated on its own.
    constexpr int kGround = 0x40;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage face(source.size(), QImage::Format_RGB32);
    face.fill(QColor(kGround, kGround, kGround));
    for (int y = 0; y < face.height() && y < mask.height(); ++y) {
        const auto* ink = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width() && x < mask.width(); ++x) {
            const int a = qAlpha(mask.pixel(x, y));
            const auto blend = [a](int colour) {
                return colour * a / 255 + kGround * (255 - a) / 255;
            };
            if (a != 0)
                target[x] = qRgb(blend(qRed(ink[x])), blend(qGreen(ink[x])), blend(qBlue(ink[x])));
        }
    }
    return face;
}

const QImage& LargeButtonMask() {
    static const QImage mask = [] {
        QImage image = QImage(QStringLiteral(":/ui/button_mask@2x.png"))
                           .convertToFormat(QImage::Format_ARGB32);
        if (image.size() != QSize(150, 150))
            throw std::runtime_error("missing picture of the large button mask");
        return image;
    }();
    return mask;
}
