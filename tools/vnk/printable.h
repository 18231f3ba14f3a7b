#pragma once

#include <string>
#include <string_view>

namespace vnk::tool {

// `text` as it may be printed in a one-line message: control characters (a newline among them),
// the line and paragraph separators, the bidirectional controls, the backslash and bytes that are
// not UTF-8 are written as escapes (\n, \t, \\, \xNN for each byte), so that a file name or a
// JSON key can neither break or reorder the line nor send a terminal commands.
std::string Printable(std::string_view text);

}  // namespace vnk::tool
