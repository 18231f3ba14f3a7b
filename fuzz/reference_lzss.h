#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vnk::fuzz {

// Decodes a packed icon stream the plain way, to check the streaming decoder against: a 1 bit and
// an 8-bit literal, or a 0 bit, 8 bits of distance - 1 and 4 bits of length - 1, copying from a
// history that starts as 256 zero bytes. A token cut short by the end of the data is dropped.
// Stops once `limit` bytes are out.
std::vector<std::uint8_t> ReferenceUnpack(std::span<const std::uint8_t> packed, std::size_t limit);

}  // namespace vnk::fuzz
