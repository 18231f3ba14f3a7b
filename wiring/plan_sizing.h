#pragma once

#include <array>

#include "circuit_sizing.h"
#include "wiring_plan.h"

namespace vnk::wiring {

// A feed is sized for the current limit of the system, but never above what one switch module
// takes in.
inline constexpr int kMaxFeedAmps = 180;
int FeedAmps(int limitAmps);

// One output's cable, from its load and run.
CircuitSizing SizeOutput(const WiringPlan& plan, int output);
// One module's feed: its run and engine space, at 3 % for FeedAmps(limitAmps).
CircuitSizing SizeFeed(const WiringPlan& plan, int feed, int limitAmps);

// Every output and feed of a plan worked out.
struct PlanSizing {
    std::array<CircuitSizing, kPlanOutputCount> outputs{};
    std::array<CircuitSizing, kFeedCount> feeds{};
};
PlanSizing SizePlan(const WiringPlan& plan, int limitAmps);

}  // namespace vnk::wiring
