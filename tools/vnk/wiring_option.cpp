#include "wiring_option.h"

#include <iostream>

#include "plan_file.h"
#include "printable.h"

namespace vnk::tool {

bool WiringChoice::take(const std::vector<std::string>& arguments, std::size_t& at,
                        std::string& problem) {
    const std::string& argument = arguments[at];
    if (argument == "--no-wiring") {
        none = true;
    } else if (argument == "--wiring") {
        if (at + 1 >= arguments.size()) {
            problem = "--wiring needs a plan file";
            return true;
        }
        file = arguments[++at];
    } else {
        return false;
    }
    ++at;
    if (none && file) problem = "--wiring and --no-wiring exclude each other";
    return true;
}

bool WiringChoice::load(const std::string& configuration, wiring::WiringPlan& plan) const {
    plan = {};
    if (none) return true;
    const std::filesystem::path path =
        file ? std::filesystem::path(*file) : wiring::PlanPathFor(configuration);
    const wiring::PlanFileRead read = wiring::ReadPlanFile(path, plan);
    if (read.outcome == wiring::PlanFileRead::Outcome::Read) return true;
    if (read.outcome == wiring::PlanFileRead::Outcome::Absent && !file) return true;
    const std::string why = read.outcome == wiring::PlanFileRead::Outcome::Absent
                                ? std::string("No such file or directory")
                                : read.reason;
    std::cerr << "vnk: " << Printable(path.string()) << ": " << Printable(why) << '\n';
    return false;
}

std::string WiringChoice::read(const std::vector<std::string>& arguments, const std::string& flag,
                               bool& flagGiven, std::vector<std::string>& files) {
    for (std::size_t at = 0; at < arguments.size();) {
        std::string problem;
        if (take(arguments, at, problem)) {
            if (!problem.empty()) return problem;
            continue;
        }
        const std::string& argument = arguments[at++];
        if (argument == flag)
            flagGiven = true;
        else if (argument.size() > 1 && argument[0] == '-')
            return "unknown option " + argument;
        else
            files.push_back(argument);
    }
    return "";
}

}  // namespace vnk::tool
