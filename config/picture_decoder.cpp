#include "picture_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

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

}  // namespace vnk
