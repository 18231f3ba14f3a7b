#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::json {

// Standard base64 with '=' padding, the form icon pictures take in JSON.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

// Only the canonical encoding is accepted: no whitespace, no missing or misplaced padding, no
// stray bits in the last character. Anything else is nullopt.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace vnk::json
