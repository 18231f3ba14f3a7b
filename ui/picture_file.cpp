#include "picture_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstring>

#include "icon_editor.h"
#include "picture_decoder.h"

namespace {

// The icon editor's bound, checked from the header before decoding.
constexpr qint64 kMaxPixels = vnk::editor::IconEditor::kMaxPixels;

QByteArray FormatFor(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("png")) return "png";
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) return "jpeg";
    if (extension == QLatin1String("bmp")) return "bmp";
    return {};
}

// Qt's JPEG reader fills a cut-off file with grey and calls it a success; libjpeg reports it. A
// photograph is turned upright by its EXIF orientation, and a CMYK one converted to colour.
std::optional<QImage> ReadJpeg(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    try {
        const vnk::DecodedPicture decoded = vnk::DecodeJpegPhoto(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          static_cast<std::size_t>(bytes.size())));
        if (decoded.width <= 0 || decoded.height <= 0) return std::nullopt;
        QImage picture(decoded.width, decoded.height, QImage::Format_BGR888);
        if (picture.isNull()) return std::nullopt;
        const std::size_t stride = 3 * static_cast<std::size_t>(decoded.width);
        for (int y = 0; y < decoded.height; ++y)
            std::memcpy(picture.scanLine(y), decoded.bgr.data() + stride * y, stride);
        return picture;
    } catch (const vnk::PictureDecodeError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<QImage> ReadPictureFile(const QString& path) {
    const QByteArray format = FormatFor(path);
    if (format.isEmpty()) return std::nullopt;
    if (format == "jpeg") return ReadJpeg(path);
    QImageReader reader(path, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    if (static_cast<qint64>(size.width()) * size.height() > kMaxPixels) return std::nullopt;
    // The size is checked above; Qt's own allocation guard would refuse large photographs.
    reader.setAllocationLimit(0);
    QImage picture;
    if (!reader.read(&picture) || picture.isNull()) return std::nullopt;
    return picture.convertToFormat(QImage::Format_BGR888);
}
