#include "wire_tables.h"

namespace vnk::wiring {

std::string_view FuseTypeToken(FuseType type) {
    switch (type) {
        case FuseType::Blade:
            return "blade";
        case FuseType::Maxi:
            return "maxi";
        case FuseType::BoltDown:
            return "bolt-down";
    }
    return "";
}

std::string_view FuseColourToken(FuseColour colour) {
    static constexpr std::array<std::string_view, 16> kTokens = {
        "",     "black",  "grey",  "violet", "pink",       "tan",    "brown", "red",
        "blue", "yellow", "clear", "green",  "blue-green", "orange", "amber", "purple"};
    return kTokens[static_cast<int>(colour)];
}

double WireAmps(int wire, bool engineSpace) {
    return kWireSizes[wire].amps * (engineSpace ? kEngineSpaceFactor : 1.0);
}

double MetricEquivalent(int wire) {
    const double area = kWireSizes[wire].minimumCircularMils * kSquareMillimetresPerCircularMil;
    for (const double size : kMetricSizes)
        if (size >= area) return size;
    return kMetricSizes.back();  // 4/0 is 104 mm²: never reached
}

std::optional<int> FuseAtLeast(double amps) {
    for (int k = 0; k < static_cast<int>(kFuses.size()); ++k)
        if (kFuses[k].amps >= amps) return k;
    return std::nullopt;
}

}  // namespace vnk::wiring
