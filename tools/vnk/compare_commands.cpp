#include "compare_commands.h"

#include <iostream>

#include "configuration_io.h"
#include "configuration_text.h"
#include "json_codec.h"
#include "plan_differences.h"
#include "printable.h"
#include "wiring_option.h"

namespace vnk::tool {

using json::Json;

namespace {

bool Load(SystemConfiguration& configuration, const std::string& file) {
    const FileResult result = LoadFromFile(configuration, file);
    if (!result.ok())
        std::cerr << "vnk: " << Printable(file) << ": " << Printable(result.reason) << '\n';
    return result.ok();
}

Json DifferenceJson(const Difference& d, bool wiring) {
    Json entry;
    entry["subject"] = d.subject;
    if (d.change.empty()) {
        entry["field"] = d.field;
        entry["before"] = d.before;
        entry["after"] = d.after;
    } else {
        entry["change"] = d.change;
        if (d.pixels > 0) entry["pixels"] = d.pixels;
    }
    entry["inUse"] = d.inUse;
    if (wiring) entry["wiring"] = true;
    entry["line"] = d.Line();
    return entry;
}

}  // namespace

int DiffCommand(const std::vector<std::string>& arguments) {
    bool json = false;
    std::vector<std::string> files;
    // The first --wiring names A's plan, a second B's; a file without one takes the plan beside
    // it. --no-wiring leaves both plans out.
    WiringChoice plans[2];
    int named = 0;
    bool none = false;
    std::string problem;
    for (std::size_t at = 0; at < arguments.size() && problem.empty();) {
        const std::string& argument = arguments[at];
        if (argument == "--no-wiring") {
            none = true;
            ++at;
        } else if (argument == "--wiring") {
            if (at + 1 >= arguments.size())
                problem = "--wiring needs a plan file";
            else if (named == 2)
                problem = "--wiring names at most two plans, A's and B's";
            else
                plans[named++].file = arguments[at + 1];
            at += 2;
        } else if (argument == "--json") {
            json = true;
            ++at;
        } else if (argument.size() > 1 && argument[0] == '-') {
            problem = "unknown option " + argument;
        } else {
            files.push_back(argument);
            ++at;
        }
    }
    if (problem.empty() && none && named > 0)
        problem = "--wiring and --no-wiring exclude each other";
    if (!problem.empty() || files.size() != 2) {
        if (!problem.empty()) std::cerr << "vnk: " << Printable(problem) << '\n';
        std::cerr << "usage: vnk diff [--json] [--wiring PLAN [--wiring PLAN] | --no-wiring] "
                     "A.vnk B.vnk\n";
        return 2;
    }
    SystemConfiguration a;
    SystemConfiguration b;
    wiring::WiringPlan planA;
    wiring::WiringPlan planB;
    // All four are read, so that each one's problem is told at once.
    plans[0].none = plans[1].none = none;
    const bool loadedA = Load(a, files[0]);
    const bool loadedB = Load(b, files[1]);
    const bool planReadA = plans[0].load(files[0], planA);
    const bool planReadB = plans[1].load(files[1], planB);
    if (!loadedA || !loadedB || !planReadA || !planReadB) return 2;
    const std::vector<Difference> differences = CompareConfigurations(a, b);
    const std::vector<Difference> planDifferences = wiring::ComparePlans(a, planA, b, planB);
    if (json) {
        Json list = Json::array();
        for (const Difference& d : differences)
            list.push_back(DifferenceJson(d, false));
        for (const Difference& d : planDifferences)
            list.push_back(DifferenceJson(d, true));
        std::cout << list.dump(2) << '\n';
    } else {
        for (const Difference& d : differences)
            std::cout << d.Line() << '\n';
        for (const Difference& d : planDifferences)
            std::cout << d.Line() << '\n';
    }
    return differences.empty() && planDifferences.empty() ? 0 : 1;
}

int DumpText(const std::string& file) {
    SystemConfiguration configuration;
    if (!Load(configuration, file)) return 2;
    for (const SettingLine& line : DescribeConfiguration(configuration))
        std::cout << line.Line() << '\n';
    return 0;
}

}  // namespace vnk::tool
