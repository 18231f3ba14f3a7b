#include "plan_command.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "configuration_io.h"
#include "number_text.h"
#include "plan_table.h"
#include "plan_warnings.h"
#include "printable.h"
#include "setting_names.h"
#include "wire_tables.h"
#include "wiring_option.h"

namespace vnk::tool {
namespace {

using namespace vnk::wiring;

int Usage(const std::string& problem) {
    std::cerr << "vnk: " << Printable(problem)
              << "\nusage: vnk plan [--json] [--wiring PLAN | --no-wiring] FILE\n";
    return 1;
}

std::string Text(std::string_view text) {
    return nlohmann::json(text).dump();
}

std::string Flag(bool value) {
    return value ? "true" : "false";
}

std::string MetresText(const std::optional<double>& run, LengthUnit unit) {
    return run ? RoundedText(ToMetres(*run, unit), 1) : "null";
}

std::string JsonLine(const PlanLine& line, const SystemConfiguration& configuration,
                     const WiringPlan& plan) {
    const bool two = configuration.systemSettings.twoModules != 0;
    std::string text;
    if (line.output >= 0) {
        const OutputPlan& entry = plan.outputs[line.output];
        text = "{\"output\": " + Text(OutputName(line.output)) + ", \"name\": " + Text(entry.name) +
               ", \"load\": " + (entry.load ? ShortestText(*entry.load) : "null") +
               ", \"run\": " + MetresText(entry.run, plan.unit) +
               ", \"critical\": " + Flag(entry.critical) +
               ", \"engineSpace\": " + Flag(entry.engineSpace);
    } else {
        const FeedPlan& feed = plan.feeds[line.feed];
        text = std::string("{\"output\": ") +
               (two ? "\"feed " + std::to_string(line.feed + 1) + "\"" : "\"feed\"") +
               ", \"load\": " + std::to_string(FeedAmps(LimitAmps(configuration))) +
               ", \"run\": " + MetresText(feed.run, plan.unit) +
               ", \"critical\": true, \"engineSpace\": " + Flag(feed.engineSpace);
    }
    const CircuitSizing& s = line.sizing;
    if (!s.sized()) return text + ", \"awg\": null, \"why\": " + Text(NotSizedToken(s.why)) + "}";
    const Fuse& fuse = kFuses[s.fuse];
    const std::string_view colour = FuseColourToken(fuse.colour);
    return text + ", \"awg\": " + Text(kWireSizes[s.wire].awg) +
           ", \"mm2\": " + ShortestText(s.metricSize) +
           ", \"decidedBy\": " + Text(DecidedByToken(s.decidedBy)) +
           ", \"fuse\": " + ShortestText(fuse.amps) +
           ", \"fuseType\": " + Text(FuseTypeToken(fuse.type)) +
           ", \"fuseColour\": " + (colour.empty() ? "null" : Text(colour)) +
           ", \"dropVolts\": " + RoundedText(s.dropVolts, 2) +
           ", \"dropPercent\": " + RoundedText(s.dropPercent, 1) +
           ", \"loadVolts\": " + RoundedText(s.loadVolts, 2) +
           ", \"lossWatts\": " + RoundedText(s.lossWatts, 1) +
           ", \"maxRun\": " + RoundedText(s.maxRunFeet * kMetresPerFoot, 1) + "}";
}

}  // namespace

std::string PlanJsonLines(const SystemConfiguration& configuration, const WiringPlan& plan) {
    std::string text;
    for (const PlanLine& line : PlanLines(configuration, plan))
        text += JsonLine(line, configuration, plan) + '\n';
    return text;
}

int PlanCommand(const std::vector<std::string>& arguments) {
    bool json = false;
    WiringChoice wiring;
    std::vector<std::string> files;
    const std::string problem = wiring.read(arguments, "--json", json, files);
    if (!problem.empty()) return Usage(problem);
    if (files.size() != 1)
        return Usage(files.empty() ? "plan needs a configuration file" : "too many files");

    SystemConfiguration configuration;
    const FileResult loaded = LoadFromFile(configuration, files[0]);
    if (!loaded.ok()) {
        std::cerr << "vnk: " << Printable(files[0]) << ": " << Printable(loaded.reason) << '\n';
        return 2;
    }
    WiringPlan plan;
    if (!wiring.load(files[0], plan)) return 2;
    std::cout << (json ? PlanJsonLines(configuration, plan) : PlanTableText(configuration, plan));
    return 0;
}

}  // namespace vnk::tool
