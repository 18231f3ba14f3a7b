#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wiring_plan.h"

namespace vnk::tool {

// Which plan a command takes: the one beside the configuration, the one `--wiring PLAN` names,
// or none (`--no-wiring`).
struct WiringChoice {
    std::optional<std::string> file;
    bool none = false;

    // Takes `arguments[at]` (and the plan's name after `--wiring`) when it is one of the two
    // options, moving `at` past them. Sets `problem` for `--wiring` without a name, or with
    // `--no-wiring` beside it.
    bool take(const std::vector<std::string>& arguments, std::size_t& at, std::string& problem);

    // Reads a command's whole line: the two options above, the command's own `flag` (true
    // when given) and its files. The usage problem, or "" when the line is right.
    std::string read(const std::vector<std::string>& arguments, const std::string& flag,
                     bool& flagGiven, std::vector<std::string>& files);

    // Reads the plan for `configuration` into `plan`; a plan beside it that is absent is an
    // empty plan. False when the plan is refused or, named, absent: why is printed.
    bool load(const std::string& configuration, wiring::WiringPlan& plan) const;
};

}  // namespace vnk::tool
