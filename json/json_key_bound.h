#pragma once

#include <cstddef>
#include <string_view>

namespace vnk::json {

// The longest key a message quotes whole (as other tokens, a longer one is cut); every key a
// configuration has is far shorter, so a longer key is always an unknown one.
constexpr std::size_t kMaxQuotedKeyBytes = 39;

// Where the parser must stop reading `text`: one byte past kMaxQuotedKeyBytes bytes of the first
// key that is longer, so that a key of megabytes is neither read nor echoed whole; npos when no
// key is longer. Text that is not JSON is only looked at as far as it is.
std::size_t TextBeforeLongKey(std::string_view text);

}  // namespace vnk::json
