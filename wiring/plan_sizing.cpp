#include "plan_sizing.h"

#include <algorithm>

namespace vnk::wiring {
namespace {

CircuitSizing SizeEntry(const WiringPlan& plan, std::optional<double> amps,
                        std::optional<double> run, bool critical, bool engineSpace) {
    if (!amps || *amps <= 0) return {.why = NotSized::NoLoad};
    if (!run) return {.why = NotSized::NoRun};
    return SizeCircuit({.amps = *amps,
                        .runFeet = ToFeet(*run, plan.unit),
                        .volts = plan.volts,
                        .critical = critical,
                        .engineSpace = engineSpace});
}

}  // namespace

int FeedAmps(int limitAmps) {
    return std::min(limitAmps, kMaxFeedAmps);
}

CircuitSizing SizeOutput(const WiringPlan& plan, int output) {
    const OutputPlan& entry = plan.outputs[output];
    return SizeEntry(plan, entry.load, entry.run, entry.critical, entry.engineSpace);
}

CircuitSizing SizeFeed(const WiringPlan& plan, int feed, int limitAmps) {
    const FeedPlan& entry = plan.feeds[feed];
    return SizeEntry(plan, static_cast<double>(FeedAmps(limitAmps)), entry.run, true,
                     entry.engineSpace);
}

PlanSizing SizePlan(const WiringPlan& plan, int limitAmps) {
    PlanSizing sizing;
    for (int k = 0; k < kPlanOutputCount; ++k)
        sizing.outputs[k] = SizeOutput(plan, k);
    for (int k = 0; k < kFeedCount; ++k)
        sizing.feeds[k] = SizeFeed(plan, k, limitAmps);
    return sizing;
}

}  // namespace vnk::wiring
