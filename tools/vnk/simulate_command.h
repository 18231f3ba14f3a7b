#pragma once

#include <string>
#include <vector>

namespace vnk::tool {

// vnk simulate [--timeline] [--wiring PLAN | --no-wiring] FILE [SCRIPT]: runs the script (a
// file, or standard input when it is absent or "-") on the configuration in FILE, the outputs
// drawing the loads of FILE's wiring plan (or PLAN's). 0 when it ran, 1 for a wrong command line or a
// wrong script line, 2 for a configuration or plan that cannot be loaded.
int SimulateCommand(const std::vector<std::string>& arguments);

}  // namespace vnk::tool
