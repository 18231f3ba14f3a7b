#pragma once

#include "sheet_content.h"
#include "system_configuration.h"
#include "wiring_plan.h"

namespace vnk::wiring {

// Adds what the plan says to the installer's sheet: the names of what the outputs power in its
// outputs table (a column of its own, when any output in use has a name) and the wiring table with
// its warnings and notes. An empty plan adds nothing, so the sheet stays as it is without one.
void AddPlanToSheet(SheetContent& sheet, const SystemConfiguration& configuration,
                    const WiringPlan& plan);

}  // namespace vnk::wiring
