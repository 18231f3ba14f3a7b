#pragma once

#include <cstdint>
#include <string>

#include "simulator.h"

namespace vnk::sim {

// A current in milliamp-percent as amperes to 0.01 A, without trailing zeros: "17.5", "80",
// "0.33".
std::string AmpsText(std::int64_t milliampPercent);

// {"time": 2500, "page": 1, "ignition": true, "current": 17.5, "limit": 80, "lit": [3],
//  "outputs": {"High 1": {"state": "off", "openCircuit": false}, ...}} on one line: every
// output the system has, the lit keys of the page shown.
std::string ReportLine(const Simulator& simulator);

// {"time": 1200, "output": "High 3", "state": "shed"}
std::string TimelineLine(const StateChange& change);

}  // namespace vnk::sim
