// The wiring plan of a full system worked out in the process: what the pages redo on each edit
// of a load or run, and what vnk plan does once.
#include <benchmark/benchmark.h>

#include "plan_sizing.h"
#include "plan_table.h"
#include "system_configuration.h"

namespace {

// All 24 outputs and both feeds set, a mix of supplies' shares, engine spaces and lengths.
vnk::wiring::WiringPlan FullPlan() {
    vnk::wiring::WiringPlan plan;
    for (int k = 0; k < vnk::wiring::kPlanOutputCount; ++k) {
        vnk::wiring::OutputPlan& output = plan.outputs[k];
        output.name = "Output of the plan " + std::to_string(k + 1);
        output.load = 2.5 + 8 * k;
        output.run = 0.5 + 1.5 * k;
        output.critical = k % 3 == 0;
        output.engineSpace = k % 4 == 0;
    }
    plan.feeds[0].run = 1.5;
    plan.feeds[1].run = 4;
    plan.feeds[1].engineSpace = true;
    return plan;
}

void BM_SizeFullPlan(benchmark::State& state) {
    const vnk::wiring::WiringPlan plan = FullPlan();
    for (auto _ : state)
        benchmark::DoNotOptimize(vnk::wiring::SizePlan(plan, 360));
}
BENCHMARK(BM_SizeFullPlan)->Unit(benchmark::kMicrosecond);

// The same plan as the Wiring view's table in words: every cell of every line.
void BM_FullPlanTable(benchmark::State& state) {
    vnk::SystemConfiguration configuration;
    configuration.systemSettings.twoModules = 1;
    const vnk::wiring::WiringPlan plan = FullPlan();
    for (auto _ : state)
        for (const vnk::wiring::PlanLine& line : vnk::wiring::PlanLines(configuration, plan))
            benchmark::DoNotOptimize(vnk::wiring::PlanCells(line, configuration, plan));
}
BENCHMARK(BM_FullPlanTable)->Unit(benchmark::kMicrosecond);

}  // namespace
