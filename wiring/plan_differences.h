#pragma once

#include <vector>

#include "configuration_text.h"
#include "system_configuration.h"
#include "wiring_plan.h"

namespace vnk::wiring {

// What differs between the plans of two configurations, in the words of the editor's pages: the
// supply volts and the unit, then each output's name, load, run, critical and engine space by
// output index, then each feed's run and engine space. Lengths are compared as typed, in their
// plan's unit. Members the plan does not know are not compared. An output or feed is in use when
// either configuration has it.
std::vector<Difference> ComparePlans(const SystemConfiguration& a, const WiringPlan& planA,
                                     const SystemConfiguration& b, const WiringPlan& planB);

}  // namespace vnk::wiring
