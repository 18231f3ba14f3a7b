#pragma once

#include <string>
#include <vector>

#include "plan_sizing.h"
#include "system_configuration.h"
#include "wiring_plan.h"

namespace vnk::wiring {

// What stands in each line of the wiring table: one for each output the system has, in the
// sheet's order, then one for each module's feed.
struct PlanLine {
    int output = -1;  // the output's index, or -1 for a feed
    int feed = -1;    // the feed's index, or -1 for an output
    CircuitSizing sizing;
};
std::vector<PlanLine> PlanLines(const SystemConfiguration& configuration, const WiringPlan& plan);

// Why a circuit is not sized, in the editor's words: "no load set".
std::string_view NotSizedText(NotSized why);
// "25 A blade, clear" for fuse `fuse` (an index into kFuses).
std::string FuseText(int fuse);
// A sized circuit's wire: "12 AWG", and its metric equivalent "4 mm²".
std::string AwgText(const CircuitSizing& sizing);
std::string MetricText(const CircuitSizing& sizing);

// "Feed" for one module, "Feed 1" and "Feed 2" for two.
std::string FeedName(int feed, bool twoModules);

// The cells of a line in the editor's words, one for each of kPlanColumns.
std::vector<std::string> PlanCells(const PlanLine& line, const SystemConfiguration& configuration,
                                   const WiringPlan& plan);

// The whole table as text in columns, the warnings and notes under it.
std::string PlanTableText(const SystemConfiguration& configuration, const WiringPlan& plan);

}  // namespace vnk::wiring
