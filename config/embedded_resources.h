#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vnk {

// The pictures the program carries inside its own binary, looked up by name ignoring case
// ("ResBlankIcon", "JpgImage_1" .. "JpgImage_128", "ButtonMask").
std::optional<std::span<const std::uint8_t>> FindEmbeddedResource(std::string_view name);

}  // namespace vnk
