#pragma once

#include <cstddef>
#include <string>

namespace vnk::tool {

// The most JSON `vnk build` reads. A configuration with 60 custom icons, pretty-printed as
// `vnk dump` prints it, takes less than 4 MB.
constexpr std::size_t kMaxJsonBytes = std::size_t(16) << 20;

// Reads the whole of `file` into `text`: a regular file, or standard input when `file` is "-".
// A folder, pipe or device given by name is refused before anything is read, and so is a file of
// more than `limit` bytes, or standard input giving more. Returns why, or an empty string.
std::string ReadBoundedInput(const std::string& file, std::size_t limit, std::string& text);

}  // namespace vnk::tool
