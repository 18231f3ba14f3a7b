#pragma once

#include <vector>

#include "system_configuration.h"
#include "wiring_plan.h"

namespace vnk::wiring {

// The system's current limit in amperes, as the modules allow it.
int LimitAmps(const SystemConfiguration& configuration);

// The sum of the loads set for the outputs the system has.
double SetLoadSum(const SystemConfiguration& configuration, const WiringPlan& plan);

// A key of a page in use whose outputs' set loads together exceed the current limit: pressing
// it sheds.
struct KeyOverLimit {
    int page = 0;    // 1-based
    int button = 0;  // 1-based
    double amps = 0;
};
std::vector<KeyOverLimit> KeysOverLimit(const SystemConfiguration& configuration,
                                        const WiringPlan& plan);

}  // namespace vnk::wiring
