#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vnk {

// Packs a raw pixel block of N > 0 bytes into at most N bytes; nothing when it does not fit.
std::optional<std::vector<std::uint8_t>> PackIconPixels(std::span<const std::uint8_t> raw);

// Unpacks exactly `expected` bytes, or nothing when the packed data ends before them. Packed data
// after the last expected byte is ignored; *excess (when given) tells whether it would have
// produced more bytes.
std::optional<std::vector<std::uint8_t>> UnpackIconPixels(std::span<const std::uint8_t> packed,
                                                          std::size_t expected,
                                                          bool* excess = nullptr);

}  // namespace vnk
