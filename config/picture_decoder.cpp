#include "picture_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include "exif_orientation.h"

namespace vnk {

namespace {

// Guards against absurd dimensions in a header before any buffer is sized from them.
constexpr long long kMaxPixels = 100LL * 1000 * 1000;

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Counts warnings (level -1: corrupt or truncated data) instead of printing them.
void JpegCountWarnings(j_common_ptr info, int level) {
    if (level < 0) ++info->err->num_warnings;
}

}  // namespace

DecodedPicture DecodePng(std::span<const std::uint8_t> data) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        throw PictureDecodeError(std::string("PNG: ") + image.message);
    if (static_cast<long long>(image.width) * image.height > kMaxPixels) {
        png_image_free(&image);
        throw PictureDecodeError("PNG: picture too large");
    }
    image.format = PNG_FORMAT_BGR;
    DecodedPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.bgr.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.bgr.data(), 0, nullptr))
        throw PictureDecodeError(std::string("PNG: ") + image.message);
    return picture;
}

DecodedPicture DecodeJpeg(std::span<const std::uint8_t> data) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegErrorExit;
    errors.base.emit_message = JpegCountWarnings;
    // Allocated before setjmp and never reassigned, so a jump back leaves it well defined.
    auto picture = std::make_unique<DecodedPicture>();
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        throw PictureDecodeError(std::string("JPEG: ") + errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (static_cast<long long>(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        throw PictureDecodeError("JPEG: picture too large");
    }
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    picture->width = static_cast<int>(info.output_width);
    picture->height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(picture->width) * 3;
    picture->bgr.resize(stride * picture->height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture->bgr.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // libjpeg pads a truncated stream with grey and only warns; a built-in picture must be whole.
    const bool truncated = errors.base.num_warnings > 0;
    jpeg_destroy_decompress(&info);
    if (truncated) throw PictureDecodeError("JPEG: corrupt or truncated data");
    return std::move(*picture);
}

namespace {

// What a photograph is decoded into, on the heap so that a jump back from libjpeg leaves it well
// defined.
struct PhotoDecoding {
    DecodedPicture picture;
    std::vector<std::uint8_t> rows;  // a batch of scan lines as libjpeg gives them
    std::vector<std::uint8_t> bgr;   // CMYK lines of the batch in blue, green, red
};

// Scan lines are turned a batch at a time, so that a quarter turn writes each stretch of an
// upright row once per batch instead of once per stored row.
constexpr int kBatchRows = 16;

int PhotoOrientation(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1) continue;
        const int orientation = ExifOrientation({marker->data, marker->data_length});
        if (orientation != 1) return orientation;
    }
    return 1;
}

// Adobe's programs store CMYK inverted (0 is full ink) and say so with their APP14 marker; libjpeg
// hands the values over as stored and turns YCCK into that same inverted CMYK.
void CmykToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int channel = 0; channel < 3; ++channel) {
            const unsigned ink = inverted ? cmyk[channel] : 255u - cmyk[channel];
            bgr[2 - channel] = static_cast<std::uint8_t>((ink * k + 127) / 255);
        }
    }
}

// Where stored pixel (0, y) lands in the upright picture, and the step between neighbours of that
// stored row, both in bytes; EXIF orientation n means the stored picture must be turned as below.
void Placement(int orientation, std::ptrdiff_t width, std::ptrdiff_t height, std::ptrdiff_t y,
               std::ptrdiff_t& start, std::ptrdiff_t& step) {
    const std::ptrdiff_t rowBytes = 3 * width;      // a stored row, and a row for 1 to 4
    const std::ptrdiff_t columnBytes = 3 * height;  // a row of the picture for 5 to 8
    const std::ptrdiff_t flippedY = height - 1 - y;
    switch (orientation) {
        case 2:  // mirrored left to right
            start = y * rowBytes + rowBytes - 3, step = -3;
            break;
        case 3:  // turned half round
            start = flippedY * rowBytes + rowBytes - 3, step = -3;
            break;
        case 4:  // mirrored top to bottom
            start = flippedY * rowBytes, step = 3;
            break;
        case 5:  // mirrored about the diagonal from the top left
            start = 3 * y, step = columnBytes;
            break;
        case 6:  // to be turned a quarter clockwise
            start = 3 * flippedY, step = columnBytes;
            break;
        case 7:  // mirrored about the diagonal from the top right
            start = (width - 1) * columnBytes + 3 * flippedY, step = -columnBytes;
            break;
        case 8:  // to be turned a quarter anticlockwise
            start = (width - 1) * columnBytes + 3 * y, step = -columnBytes;
            break;
        default:
            start = y * rowBytes, step = 3;
    }
}

// Copies `count` stored rows from `first` on, each 3 bytes a pixel, to their upright places.
void PlaceRows(DecodedPicture& picture, int orientation, std::ptrdiff_t width,
               std::ptrdiff_t height, std::ptrdiff_t first, const std::uint8_t* const* rows,
               int count) {
    std::ptrdiff_t starts[kBatchRows], step = 3;
    for (int i = 0; i < count; ++i)
        Placement(orientation, width, height, first + i, starts[i], step);
    std::uint8_t* const out = picture.bgr.data();
    if (step == 3) {
        for (int i = 0; i < count; ++i)
            std::memcpy(out + starts[i], rows[i], static_cast<std::size_t>(3 * width));
        return;
    }
    if (step == -3) {
        for (int i = 0; i < count; ++i)
            for (std::ptrdiff_t x = 0; x < width; ++x)
                std::memcpy(out + starts[i] - 3 * x, rows[i] + 3 * x, 3);
        return;
    }
    // A quarter turn or a diagonal mirror: the batch's pixels of one stored column are
    // neighbours in the upright picture.
    for (std::ptrdiff_t x = 0; x < width; ++x)
        for (int i = 0; i < count; ++i)
            std::memcpy(out + starts[i] + x * step, rows[i] + 3 * x, 3);
}

}  // namespace

DecodedPicture DecodeJpegPhoto(std::span<const std::uint8_t> data) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegErrorExit;
    errors.base.emit_message = JpegCountWarnings;
    // Allocated before setjmp and never reassigned; nothing after setjmp needs a destructor.
    auto work = std::make_unique<PhotoDecoding>();
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        throw PictureDecodeError(std::string("JPEG: ") + errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (static_cast<long long>(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        throw PictureDecodeError("JPEG: picture too large");
    }
    const int orientation = PhotoOrientation(info);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const std::ptrdiff_t width = info.output_width, height = info.output_height;
    DecodedPicture& picture = work->picture;
    picture.width = static_cast<int>(orientation >= 5 ? height : width);
    picture.height = static_cast<int>(orientation >= 5 ? width : height);
    picture.bgr.resize(static_cast<std::size_t>(3 * width * height));
    const std::size_t stride = static_cast<std::size_t>(width) * info.output_components;
    work->rows.resize(stride * kBatchRows);
    if (cmyk) work->bgr.resize(static_cast<std::size_t>(3 * width) * kBatchRows);
    const bool inverted = info.saw_Adobe_marker;
    JSAMPROW scanLines[kBatchRows];
    const std::uint8_t* bgrLines[kBatchRows];
    for (int i = 0; i < kBatchRows; ++i) {
        scanLines[i] = work->rows.data() + stride * i;
        bgrLines[i] = cmyk ? work->bgr.data() + 3 * width * i : scanLines[i];
    }
    while (info.output_scanline < info.output_height) {
        const std::ptrdiff_t first = info.output_scanline;
        const int count = static_cast<int>(std::min<std::ptrdiff_t>(kBatchRows, height - first));
        for (int done = 0; done < count;) {
            const JDIMENSION lines =
                jpeg_read_scanlines(&info, scanLines + done, static_cast<JDIMENSION>(count - done));
            // Reading from memory never suspends; were it to, the loop must not spin.
            if (lines == 0) ERREXIT(&info, JERR_INPUT_EMPTY);
            done += static_cast<int>(lines);
        }
        if (cmyk)
            for (int i = 0; i < count; ++i)
                CmykToBgr(scanLines[i], work->bgr.data() + 3 * width * i, info.output_width,
                          inverted);
        PlaceRows(work->picture, orientation, width, height, first, bgrLines, count);
    }
    jpeg_finish_decompress(&info);
    const bool truncated = errors.base.num_warnings > 0;
    jpeg_destroy_decompress(&info);
    if (truncated) throw PictureDecodeError("JPEG: corrupt or truncated data");
    return std::move(work->picture);
}

}  // namespace vnk
