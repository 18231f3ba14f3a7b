#include "simulate_command.h"

#include <cmath>
#include <iostream>

#include "bounded_input.h"
#include "configuration_io.h"
#include "printable.h"
#include "simulation_script.h"
#include "wiring_option.h"

namespace vnk::tool {
namespace {

// A script of a press a second for a simulated day is about 2 MB.
constexpr std::size_t kMaxScriptBytes = std::size_t(64) << 20;

int Usage(const std::string& problem) {
    std::cerr << "vnk: " << Printable(problem)
              << "\nusage: vnk simulate [--timeline] [--wiring PLAN | --no-wiring] FILE [SCRIPT]\n";
    return 1;
}

}  // namespace

int SimulateCommand(const std::vector<std::string>& arguments) {
    bool timeline = false;
    WiringChoice wiring;
    std::vector<std::string> operands;
    const std::string wrong = wiring.read(arguments, "--timeline", timeline, operands);
    if (!wrong.empty()) return Usage(wrong);
    if (operands.empty() || operands.size() > 2)
        return Usage(operands.empty() ? "simulate needs a configuration file" : "too many files");
    if (operands[0] == "-") return Usage("the configuration must be a file; the script may be -");

    SystemConfiguration configuration;
    const FileResult loaded = LoadFromFile(configuration, operands[0]);
    if (!loaded.ok()) {
        std::cerr << "vnk: " << Printable(operands[0]) << ": " << Printable(loaded.reason) << '\n';
        return 2;
    }
    wiring::WiringPlan plan;
    if (!wiring.load(operands[0], plan)) return 2;
    const std::string scriptFile = operands.size() == 2 ? operands[1] : "-";
    std::string script;
    if (const std::string why = ReadBoundedInput(scriptFile, kMaxScriptBytes, script);
        !why.empty()) {
        std::cerr << "vnk: " << Printable(scriptFile) << ": " << Printable(why) << '\n';
        return 1;
    }
    const sim::ParsedScript parsed = sim::ParseScript(script);
    if (parsed.problem.any()) {
        std::cerr << "vnk: " << Printable(scriptFile) << ": " << Printable(parsed.problem.message())
                  << '\n';
        return 1;
    }
    // The whole script runs before anything is printed, so a wrong line leaves no half output.
    sim::Simulator simulator(configuration);
    // The loads of the plan; an output whose load is not set draws the simulator's 5 A.
    for (int o = 0; o < kOutputCount; ++o)
        if (const std::optional<double> load = plan.outputs[o].load)
            simulator.setLoad(o, std::llround(*load * 1000));
    simulator.takeChanges();
    std::string output;
    const sim::ScriptProblem problem = sim::RunScript(simulator, parsed.events, timeline, output);
    if (problem.any()) {
        std::cerr << "vnk: " << Printable(scriptFile) << ": " << Printable(problem.message())
                  << '\n';
        return 1;
    }
    std::cout << output;
    return 0;
}

}  // namespace vnk::tool
