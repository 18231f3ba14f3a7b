#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simulator.h"

namespace vnk::sim {

// The latest time a script may give: a simulated day. A key held that long on dimming outputs
// already makes a timeline of a gigabyte.
inline constexpr Millis kLatestScriptTime = 86'400'000;

// One line of a script: "<milliseconds> <event>", times never decreasing.
struct ScriptEvent {
    enum class Kind { IgnitionOff, IgnitionOn, Press, Release, PageUp, PageDown, Report, Load };
    int line = 0;  // 1-based, for messages
    Millis time = 0;
    Kind kind = Kind::Report;
    int key = 0;  // for Press and Release: 1..12
    int output = 0;      // for Load: the output's index
    Milliamps load = 0;  // for Load: 0..200 A
};

struct ScriptProblem {
    int line = 0;  // 0: none
    std::string why;
    bool any() const { return line != 0; }
    // "line 4: button 13 is not on the keypad (1 to 12)"
    std::string message() const;
};

struct ParsedScript {
    std::vector<ScriptEvent> events;
    ScriptProblem problem;
};

// Reads a script; blank lines and lines starting with "#" are skipped. Stops at the first wrong
// line.
ParsedScript ParseScript(std::string_view text);

// The most a script's "load" line may set an output to draw, in amperes.
inline constexpr double kMaxScriptLoadAmps = 200;

// Runs `events` on `simulator`, appending to `output` one line of JSON for each report and,
// with `timeline`, one for each change of an output's state as it happens. Stops at an event
// the keypad cannot do (a key pressed twice, or released unpressed) or a load for an output the
// system lacks, and says which.
ScriptProblem RunScript(Simulator& simulator, const std::vector<ScriptEvent>& events, bool timeline,
                        std::string& output);

}  // namespace vnk::sim
