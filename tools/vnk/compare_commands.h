#pragma once

#include <string>
#include <vector>

namespace vnk::tool {

// `vnk diff [--json] A B`: prints the differences between two configuration files, one line
// each, or as a JSON array. 0 when they are the same, 1 when they differ, 2 when a file cannot be
// loaded or the command line is wrong, as diff(1) answers.
int DiffCommand(const std::vector<std::string>& arguments);

// `vnk dump --text FILE`: every setting in the words `vnk diff` uses, one a line, so that a
// textconv driver lets `git diff` compare configuration files. 0, or 2 when the file is refused.
int DumpText(const std::string& file);

}  // namespace vnk::tool
