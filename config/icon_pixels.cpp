#include "icon_pixels.h"

#include <algorithm>

#include "lzss_block_decoder.h"
#include "lzss_block_encoder.h"

namespace vnk {

std::optional<std::vector<std::uint8_t>> PackIconPixels(std::span<const std::uint8_t> raw) {
    if (raw.empty()) return std::nullopt;
    // The streaming driver gives the encoder an area of the block's own size, and finishing the
    // stream needs room for one byte more even without bits left over: a stream of 8n bits or
    // more fails, one that ends in a padded n-th byte fits.
    return EncodeLzssBlock(raw, raw.size());
}

std::optional<std::vector<std::uint8_t>> UnpackIconPixels(std::span<const std::uint8_t> packed,
                                                          std::size_t expected, bool* excess,
                                                          std::size_t* items) {
    std::vector<std::uint8_t> out(expected);
    if (!DecodeLzssBlock(packed, out, excess, items)) return std::nullopt;
    return out;
}

bool IconPixelsSurelyPack(std::size_t items, std::size_t size) {
    if (size == 0 || items > size) return false;
    const std::uint64_t n = items;
    const std::uint64_t references = std::min<std::uint64_t>(n, size - n);
    return 9 * n + 4 * references < 8 * std::uint64_t(size);
}

}  // namespace vnk
