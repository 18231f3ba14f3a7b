#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vnk {

// Packs a raw pixel block of N > 0 bytes into fewer than 8N bits (so at most N bytes, the last
// one padded); nothing when it does not fit.
std::optional<std::vector<std::uint8_t>> PackIconPixels(std::span<const std::uint8_t> raw);

// Unpacks exactly `expected` bytes, or nothing when the packed data ends before them. Packed data
// after the last expected byte is ignored; *excess (when given) tells whether it would have
// produced more bytes. *items (when given) counts the literals and back-references unpacked.
std::optional<std::vector<std::uint8_t>> UnpackIconPixels(std::span<const std::uint8_t> packed,
                                                          std::size_t expected,
                                                          bool* excess = nullptr,
                                                          std::size_t* items = nullptr);

// Whether PackIconPixels is sure to succeed on the `size` bytes that some stream of `items`
// items unpacks to, without packing them. Its greedy parse never takes more items than another
// stream of the same bytes (a back-reference still holds for the tail of what it covers), and
// n items cost at most 9n bits plus 4 for each back-reference, of which a parse of n items over
// `size` bytes holds at most size - n (each covers two bytes or more).
bool IconPixelsSurelyPack(std::size_t items, std::size_t size);

}  // namespace vnk
