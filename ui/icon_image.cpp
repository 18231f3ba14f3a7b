#include "icon_image.h"

QImage ToImage(const vnk::IconBitmap& bitmap) {
    return QImage(bitmap.pixels.data(), vnk::IconBitmap::kSize, vnk::IconBitmap::kSize,
                  static_cast<qsizetype>(vnk::IconBitmap::kRowBytes), QImage::Format_BGR888)
        .copy();
}
