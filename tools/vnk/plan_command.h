#pragma once

#include <string>
#include <vector>

#include "system_configuration.h"
#include "wiring_plan.h"

namespace vnk::tool {

// vnk plan [--json] [--wiring PLAN | --no-wiring] FILE: the wiring table of FILE's plan (the one
// beside it unless named). 0 when printed (with no plan, every output is "not sized"), 1 for a
// wrong command line, 2 when the configuration or the plan cannot be read.
int PlanCommand(const std::vector<std::string>& arguments);

// One line of JSON for each output the system has and each feed, lengths in metres.
std::string PlanJsonLines(const SystemConfiguration& configuration, const wiring::WiringPlan& plan);

}  // namespace vnk::tool
