#include <string_view>

#include "plan_file.h"
#include "plan_sizing.h"
#include "properties.h"

namespace vnk::fuzz {

std::string CheckPlanFile(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    wiring::WiringPlan plan;
    plan.outputs[7].name = "untouched";
    const wiring::WiringPlan before = plan;
    const std::string refusal = wiring::ParsePlan(text, plan);
    if (!refusal.empty()) {
        if (!(plan == before)) return "a refused file changed the plan";
        return {};
    }
    // What was read is written, read back as the same plan, and written to the same bytes.
    const std::string written = wiring::PlanText(plan);
    wiring::WiringPlan again;
    const std::string problem = wiring::ParsePlan(written, again);
    if (!problem.empty()) return "its own file is refused: " + problem;
    if (!(again == plan)) return "its own file reads as another plan";
    if (wiring::PlanText(again) != written) return "writing it again gives other bytes";
    // Whatever a file holds can be worked out, each sized wire within its allowed drop.
    for (const int limit : {80, 360}) {
        const wiring::PlanSizing sizing = wiring::SizePlan(plan, limit);
        for (int k = 0; k < wiring::kPlanOutputCount; ++k) {
            const wiring::CircuitSizing& s = sizing.outputs[k];
            const double allowed = plan.outputs[k].critical ? 3 : 10;
            if (s.sized() && !(s.dropPercent <= allowed + 1e-9))
                return "a wire sized beyond its allowed drop";
        }
    }
    return {};
}

}  // namespace vnk::fuzz
