#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vnk {

// PackIconPixels and UnpackIconPixels as plain drivers of the streaming LzssEncoder and
// LzssDecoder. The fast block coders behind the real functions must give exactly these results;
// the tests and benchmarks compare the two.
std::optional<std::vector<std::uint8_t>> PackIconPixelsReference(std::span<const std::uint8_t> raw);

std::optional<std::vector<std::uint8_t>> UnpackIconPixelsReference(
    std::span<const std::uint8_t> packed, std::size_t expected, bool* excess = nullptr);

}  // namespace vnk
