#pragma once

#include <string>

namespace vnk::tool {

// Each command returns the tool's exit status and reports problems on stderr.

// 0 when the file loads, 2 when it is refused.
int Check(const std::string& file);
// Prints the configuration as JSON; 0, or 2 when the file is refused.
int Dump(const std::string& file);
// 1 for input that cannot be taken (nothing is written), else the save's result code.
int Build(const std::string& jsonFile, const std::string& outFile);
// Saves the default configuration; the save's result code.
int New(const std::string& outFile);

}  // namespace vnk::tool
