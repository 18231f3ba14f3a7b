#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vnk {

// Unpacks LzssEncoder's stream into all of `out` in one pass, as LzssDecoder would: literals and
// back-references of 1..16 bytes within 256, the history before the first byte counting as zero
// bytes. Returns false when the stream ends, or leaves only an incomplete item, before `out` is
// full. *excess (when given) tells whether the stream goes on to produce more bytes: the rest of
// a back-reference cut off at the end of `out`, or another complete item after it. *items (when
// given) counts the literals and back-references that filled `out`.
bool DecodeLzssBlock(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out,
                     bool* excess = nullptr, std::size_t* items = nullptr);

}  // namespace vnk
