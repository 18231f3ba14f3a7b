#include "simulation_report.h"

#include "setting_names.h"

namespace vnk::sim {

std::string AmpsText(std::int64_t milliampPercent) {
    const std::int64_t centiamps = (milliampPercent + 500) / 1000;
    std::string text = std::to_string(centiamps / 100);
    const int hundredths = static_cast<int>(centiamps % 100);
    if (hundredths != 0) {
        text += '.';
        text += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
    }
    return text;
}

std::string ReportLine(const Simulator& simulator) {
    std::string line = "{\"time\": " + std::to_string(simulator.now()) +
                       ", \"page\": " + std::to_string(simulator.page() + 1) +
                       ", \"ignition\": " + (simulator.ignition() ? "true" : "false") +
                       ", \"current\": " + AmpsText(simulator.total()) +
                       ", \"limit\": " + std::to_string(simulator.limitAmps()) + ", \"lit\": [";
    bool first = true;
    for (int key = 1; key <= kKeyCount; ++key) {
        if (!simulator.lit(key)) continue;
        line += (first ? "" : ", ") + std::to_string(key);
        first = false;
    }
    line += "], \"outputs\": {";
    first = true;
    for (int o = 0; o < kOutputCount; ++o) {
        if (!simulator.inSystem(o)) continue;
        const OutputStatus status = simulator.status(o);
        line += (first ? "\"" : ", \"") + OutputName(o) + "\": {\"state\": \"" + StateText(status) +
                "\", \"openCircuit\": " + (status.openCircuit ? "true" : "false") + "}";
        first = false;
    }
    return line + "}}";
}

std::string TimelineLine(const StateChange& change) {
    return "{\"time\": " + std::to_string(change.time) + ", \"output\": \"" +
           OutputName(change.output) + "\", \"state\": \"" + StateText(change.status) + "\"}";
}

}  // namespace vnk::sim
