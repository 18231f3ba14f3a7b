#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vnk {

// Packs a whole block in one pass into exactly the bytes LzssEncoder makes of it: the same
// greedy parse (longest back-reference of 2..16 bytes within 256, the nearest of equal ones,
// 256 zero bytes of history), found through an index of byte pairs instead of the encoder's
// fixed-size buffers. Returns nothing as soon as the stream fills `byteLimit` whole bytes (a
// last byte of padding does not count).
std::optional<std::vector<std::uint8_t>> EncodeLzssBlock(std::span<const std::uint8_t> data,
                                                         std::size_t byteLimit);

}  // namespace vnk
