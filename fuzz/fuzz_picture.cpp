// The icon editor's picture reading on any bytes under any of its extensions: it must refuse or
// give a picture of at most 100 megapixels, never crash or run out of memory.
#include <unistd.h>

#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "picture_file.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/vnk-fuzz-picture-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        return std::string(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the extension, and with it the decoder.
    static const char* const kExtensions[] = {"png", "jpg", "jpeg", "bmp"};
    const std::string path = Folder() + "/picture." + kExtensions[data[0] % 4];
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
    const std::optional<QImage> picture = ReadPictureFile(QString::fromStdString(path));
    if (picture) {
        const long long pixels = 1LL * picture->width() * picture->height();
        if (picture->isNull() || pixels <= 0 || pixels > 100LL * 1000 * 1000 ||
            picture->format() != QImage::Format_BGR888)
            std::abort();
    }
    return 0;
}
