#include "circuit_sizing.h"

#include <algorithm>

#include "wire_tables.h"

namespace vnk::wiring {

std::string_view NotSizedToken(NotSized why) {
    switch (why) {
        case NotSized::None:
            return "";
        case NotSized::NoLoad:
            return "noLoad";
        case NotSized::NoRun:
            return "noRun";
        case NotSized::TooLong:
            return "tooLong";
        case NotSized::TooMuchCurrent:
            return "tooMuchCurrent";
    }
    return "";
}

std::string_view DecidedByToken(DecidedBy decidedBy) {
    return decidedBy == DecidedBy::Current ? "current" : "voltage drop";
}

CircuitSizing SizeCircuit(const Circuit& circuit) {
    CircuitSizing sizing;
    if (!(circuit.amps > 0)) {
        sizing.why = NotSized::NoLoad;
        return sizing;
    }
    if (!(circuit.runFeet >= 0)) {
        sizing.why = NotSized::NoRun;
        return sizing;
    }
    const double allowedDrop = circuit.volts * (circuit.critical ? kCriticalDrop : kOrdinaryDrop);
    const double roundTripFeet = 2 * circuit.runFeet;
    const double amps = circuit.amps;
    sizing.requiredCircularMils =
        kCopperOhmCircularMilsPerFoot * amps * roundTripFeet / allowedDrop;
    for (int w = 0; w < kWireCount; ++w)
        if (kWireSizes[w].minimumCircularMils >= sizing.requiredCircularMils) {
            sizing.wireByDrop = w;
            break;
        }

    const std::optional<int> fuse = FuseAtLeast(kFuseOverLoad * amps);
    if (fuse) {
        sizing.fuse = *fuse;
        // The smallest wire that carries the load and that the fuse protects.
        for (int w = 0; w < kWireCount; ++w) {
            const double wireAmps = WireAmps(w, circuit.engineSpace);
            if (wireAmps >= amps && kFuses[*fuse].amps <= kFuseOverWire * wireAmps) {
                sizing.wireByCurrent = w;
                break;
            }
        }
    }
    if (sizing.wireByCurrent < 0) {
        sizing.why = NotSized::TooMuchCurrent;
        return sizing;
    }
    if (sizing.wireByDrop < 0) {
        sizing.why = NotSized::TooLong;
        return sizing;
    }
    sizing.wire = std::max(sizing.wireByDrop, sizing.wireByCurrent);
    // Where both rules pick the same size, the current alone would have picked it.
    sizing.decidedBy =
        sizing.wire == sizing.wireByCurrent ? DecidedBy::Current : DecidedBy::VoltageDrop;
    sizing.metricSize = MetricEquivalent(sizing.wire);

    const double area = kWireSizes[sizing.wire].minimumCircularMils;
    const double ohms = kCopperOhmCircularMilsPerFoot * roundTripFeet / area;
    sizing.dropVolts = amps * ohms;
    sizing.dropPercent = 100 * sizing.dropVolts / circuit.volts;
    sizing.loadVolts = circuit.volts - sizing.dropVolts;
    sizing.lossWatts = amps * sizing.dropVolts;
    sizing.maxRunFeet = allowedDrop * area / (kCopperOhmCircularMilsPerFoot * amps) / 2;
    return sizing;
}

}  // namespace vnk::wiring
