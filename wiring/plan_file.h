#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "wiring_plan.h"

namespace vnk::wiring {

// The plan of NAME.vnk is kept beside it as NAME.wiring.json: plain JSON, so that it can be read
// and mended by hand, and the configuration file stays as the system reads it.
inline constexpr std::string_view kPlanFileSuffix = ".wiring.json";
inline constexpr int kPlanFileVersion = 1;
// A full plan with long names is a few kilobytes; anything near this is not one.
inline constexpr std::size_t kMaxPlanFileBytes = std::size_t(1) << 20;
// Members the plan does not know may nest this deep, no deeper.
inline constexpr int kMaxPlanDepth = 32;

// NAME.wiring.json beside NAME.vnk (any extension is replaced).
std::filesystem::path PlanPathFor(const std::filesystem::path& configuration);

// Reads the text of a plan file into `plan`. Returns "" when it is one, else why it is refused:
// not JSON, not a plan, a newer version, a value out of range, an output no system has. After a
// refusal `plan` is unchanged.
std::string ParsePlan(std::string_view text, WiringPlan& plan);

// The file's text for `plan`: lengths in the plan's unit as typed, members read but not known
// written back after the known ones, one output a line. Reading it back gives `plan` again, and
// writing that gives the same bytes.
std::string PlanText(const WiringPlan& plan);

struct PlanFileRead {
    enum class Outcome { Read, Absent, Refused };
    Outcome outcome = Outcome::Absent;
    std::string reason;  // for Refused: why, for people
};

// Reads the plan file at `path`, at most kMaxPlanFileBytes of it.
PlanFileRead ReadPlanFile(const std::filesystem::path& path, WiringPlan& plan);

}  // namespace vnk::wiring
