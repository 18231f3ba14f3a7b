#pragma once

#include <string_view>

namespace vnk::wiring {

// What one cable is asked to do.
struct Circuit {
    double amps = 0;
    double runFeet = 0;  // one way; the return wire runs beside it, so the sums use twice this
    int volts = 12;      // the supply
    bool critical = false;
    bool engineSpace = false;
};

// Why a circuit was given no wire.
enum class NotSized {
    None,
    NoLoad,          // its load is not set, or 0 A
    NoRun,           // its run is not set
    TooLong,         // even the largest wire drops more than allowed
    TooMuchCurrent,  // no wire or fuse here carries the load (far beyond any output's)
};

// "noLoad", "noRun", "tooLong", "tooMuchCurrent"; empty for None.
std::string_view NotSizedToken(NotSized why);

enum class DecidedBy { VoltageDrop, Current };

// "voltage drop" or "current".
std::string_view DecidedByToken(DecidedBy decidedBy);

// The allowed drop as a share of the supply.
inline constexpr double kCriticalDrop = 0.03;
inline constexpr double kOrdinaryDrop = 0.10;

// The wire, fuse and drop worked out for a circuit. The figures are unrounded.
struct CircuitSizing {
    NotSized why = NotSized::None;
    int wireByDrop = -1;     // the smallest wire the drop allows, -1 when none does
    int wireByCurrent = -1;  // the smallest the load and its fuse allow, -1 when none does
    int wire = -1;           // the larger of the two: an index into kWireSizes
    DecidedBy decidedBy = DecidedBy::VoltageDrop;
    int fuse = -1;          // an index into kFuses
    double metricSize = 0;  // mm², the equivalent of the AWG wire
    double requiredCircularMils = 0;
    double dropVolts = 0;
    double dropPercent = 0;
    double loadVolts = 0;  // the supply less this cable's drop alone
    double lossWatts = 0;
    double maxRunFeet = 0;  // one way: the longest this wire carries the load within the drop

    bool sized() const { return why == NotSized::None; }
};

// Sizes a circuit whose load and run are set: the wire by voltage drop and by current, the
// larger winning; the fuse above the load, the wire enlarged until it may carry the fuse.
CircuitSizing SizeCircuit(const Circuit& circuit);

}  // namespace vnk::wiring
