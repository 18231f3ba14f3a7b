#pragma once

#include <optional>

#include <QImage>
#include <QString>

// Reads a picture for the icon editor with the decoder its extension names (.png and .bmp through
// Qt's readers, .jpg and .jpeg through libjpeg) as a 24-bit BGR image; a JPEG is turned upright by
// its EXIF orientation and may be CMYK or YCCK. Nothing for a file that is not a whole picture of
// that kind, or whose picture would be larger than 100 megapixels (checked from the header before
// decoding).
std::optional<QImage> ReadPictureFile(const QString& path);
