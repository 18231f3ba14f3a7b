// The browser draws the built-in pictures from the artwork it serves and decodes picture files
// itself, so the core carries no pictures and no picture decoders: a file's check, load and save
// never decode a built-in picture.
#include <cstddef>
#include <cstdint>

#include "picture_decoder.h"

namespace vnk {

struct EmbeddedResource {
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
};
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;
const EmbeddedResource kEmbeddedResources[1] = {{"", nullptr, 0}};
const std::size_t kEmbeddedResourceCount = 0;

DecodedPicture DecodePng(std::span<const std::uint8_t>) {
    throw PictureDecodeError("the browser edition decodes no pictures in the core");
}
DecodedPicture DecodeJpeg(std::span<const std::uint8_t>) {
    throw PictureDecodeError("the browser edition decodes no pictures in the core");
}
DecodedPicture DecodeJpegPhoto(std::span<const std::uint8_t>) {
    throw PictureDecodeError("the browser edition decodes no pictures in the core");
}

}  // namespace vnk
