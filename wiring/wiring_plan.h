#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vnk::wiring {

inline constexpr int kPlanOutputCount = 24;  // one entry for each output, by output index
inline constexpr int kFeedCount = 2;         // one for each switch module
inline constexpr int kMaxNameCharacters = 40;
inline constexpr double kMaxLoadAmps = 200;
// Runs longer than this are surely a typing slip: far beyond what any wire here can carry.
inline constexpr double kMaxRun = 10'000;

enum class LengthUnit { Metres, Feet };
inline constexpr double kMetresPerFoot = 0.3048;

// Members of the file that the plan does not know, each as its key and its value's JSON text,
// in the order read, written back as they were.
using ExtraMembers = std::vector<std::pair<std::string, std::string>>;

// The cable from the battery to one switch module.
struct FeedPlan {
    std::optional<double> run;  // one way, in the plan's unit
    bool engineSpace = false;
    ExtraMembers extra;

    bool operator==(const FeedPlan&) const = default;
    bool empty() const { return !run && !engineSpace && extra.empty(); }
};

// What one output powers.
struct OutputPlan {
    std::string name;            // trimmed, at most 40 characters, no control characters
    std::optional<double> load;  // amperes, 0..200
    std::optional<double> run;   // one way, in the plan's unit
    bool critical = false;       // 3 % drop allowed instead of 10 %
    bool engineSpace = false;
    ExtraMembers extra;

    bool operator==(const OutputPlan&) const = default;
    bool empty() const {
        return name.empty() && !load && !run && !critical && !engineSpace && extra.empty();
    }
};

// What the outputs of a configuration power and how their cables run; kept beside the
// configuration, which cannot hold it.
struct WiringPlan {
    int volts = 12;  // 12 or 24
    LengthUnit unit = LengthUnit::Metres;
    std::array<FeedPlan, kFeedCount> feeds{};
    std::array<OutputPlan, kPlanOutputCount> outputs{};
    ExtraMembers extra;

    bool operator==(const WiringPlan&) const = default;
    // Nothing typed in: no name, load, run or choice (the supply and unit aside).
    bool empty() const;
};

// A name as the plan keeps it: trimmed of spaces at both ends. Empty `problem` when it is one
// the plan can keep, else why not.
struct NameCheck {
    std::string name;
    std::string problem;
};
NameCheck CheckName(std::string_view typed);

// Why a load or run cannot be kept ("" when it can).
std::string LoadProblem(double amps);
std::string RunProblem(double run);

// The unit a new plan starts in for the user's locale ("en_US", "en-US", "de_DE.UTF-8"): feet
// where the country measures cable runs in feet, else metres.
LengthUnit DefaultLengthUnit(std::string_view locale);

// A length in the plan's unit in feet and metres.
double ToFeet(double length, LengthUnit unit);
double ToMetres(double length, LengthUnit unit);

}  // namespace vnk::wiring
