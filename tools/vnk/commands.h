#pragma once

#include <string>
#include <vector>

namespace vnk::tool {

// Each command returns the tool's exit status and reports problems on stderr.

// 0 when the file loads, 2 when it is refused.
int Check(const std::string& file);
// Prints the configuration as JSON; 0, or 2 when the file is refused.
int Dump(const std::string& file);
// Several files in one call: one line for each file, in the order given ("FILE: ok" or one line
// of JSON with the file's name on stdout, the reason on stderr), and the worst status of them.
int CheckFiles(const std::vector<std::string>& files);
int DumpFiles(const std::vector<std::string>& files);
// 1 for input that cannot be taken (nothing is written), else the save's result code.
int Build(const std::string& jsonFile, const std::string& outFile);
// Saves the default configuration; the save's result code.
int New(const std::string& outFile);

}  // namespace vnk::tool
