// The simulator's hour inside one process: parsing the script and running it, as vnk simulate
// does; scripts/bench-processes times the whole vnk simulate.
#include <benchmark/benchmark.h>

#include "simulation_script.h"
#include "workloads.h"

namespace {

void BM_SimulateOneHour(benchmark::State& state) {
    const vnk::SystemConfiguration configuration = vnk::workload::SimulationConfiguration();
    const std::string script = vnk::workload::SimulationHourScript();
    for (auto _ : state) {
        const vnk::sim::ParsedScript parsed = vnk::sim::ParseScript(script);
        vnk::sim::Simulator simulator(configuration);
        std::string output;
        const bool timeline = state.range(0) != 0;
        benchmark::DoNotOptimize(vnk::sim::RunScript(simulator, parsed.events, timeline, output));
        benchmark::DoNotOptimize(output.data());
    }
}
BENCHMARK(BM_SimulateOneHour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
