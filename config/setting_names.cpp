/*
 * Turns stored configuration values into the words shown to the user, and keeps no state between
 * calls. The five list texts share one bounded lookup over the tables in the header, so a value
 * without an entry still gives readable text. Output names, priority levels and the current limit
 * are worked out from the number itself.
 */
#include "setting_names.h"

namespace vnk {

namespace {

// N comes from the table passed in, so a list can grow without a change here. FunctionText(8)
// meets eight entries, 0 to 7, and gives "value 8".
template <std::size_t N>
std::string EntryText(const std::array<std::string_view, N>& entries, std::int32_t value) {
    if (value >= 0 && static_cast<std::size_t>(value) < N) return std::string(entries[value]);
    return "value " + std::to_string(value);
}

// Entry i names icon i + 1, so the order matters. The size is fixed by kBuiltInIconCount: an extra
// name does not compile, but a missing one compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kBuiltInIconCount> kBuiltInIconNames = {
    "Light Bar",
    "A-Pillar",
    "Hazard",
    "Dome Light",
    "Horn",
    "Left Arrow",
    "Right Arrow",
    "Rear Camera",
    "Front Camera",
    "Fan",
    "Whip Light",
    "Power",
    "Oil Cooler",
    "Engine Start/Stop",  // the off picture reads "Engine Start", the on picture "Engine Stop"
    "Fuel Pump",
    "Water Pump",
    "Stereo",
    "Train Horn",
    "ECU",
    "Headlights",
    "High Beam",
    "Reverse Light",
    "Race Radio",
    "Underglow",
    "Chase Light",
    "Driver Seat Warmer",
    "Passenger Seat Warmer",
    "Defrost",
    "Air Compressor",
    "Aux Battery",
    "Door Lock",
    "Door Unlock",
    "Passenger Window Up",
    "Passenger Window Down",
    "Driver Window Up",
    "Driver Window Down",
    "GPS",
    "Up",
    "Down",
    "Auxiliary 1",
    "Auxiliary 2",
    "Auxiliary 3",
    "Auxiliary 4",
    "Dash Lights",
    "Pumper",
    "Rock Lights",
    "Front Locker",
    "Rear Locker",
    "Sway Bar",
    "Bumper Light",
    "Fog Lights",
    "Left Lights",
    "Right Lights",
    "Cargo Lights",
    "Amber Lights",
    "Rack Lights",
    "Speaker Lights",
    "Grille Lights",
    "Overdrive",
    "Stereo 2",  // a second stereo picture with the same caption
    "Alien Head",
    "Ape",
    "Skull and Crossbones",
    "Gas Mask",
};

}  // namespace

std::string OutputName(int output) {
    // Index 17 is not below 12, so it is a low output, and 17 % 12 + 1 makes it "Low 6".
    return (output < 12 ? "High " : "Low ") + std::to_string(output % 12 + 1);
}

bool OutputInUse(int output, bool twoModules) {
    // The first six of each twelve belong to module 1. Index 18 (Low 7) leaves 6, so it needs the
    // second module.
    return twoModules || output % 12 < 6;
}

std::string PowerStateText(std::int32_t value) {
    return EntryText(kPowerStateTexts, value);
}

std::string FunctionText(std::int32_t value) {
    return EntryText(kFunctionTexts, value);
}

std::string OpenCircuitTestText(std::int32_t value) {
    return EntryText(kOpenCircuitTestTexts, value);
}

std::string TimeoutText(std::int32_t value) {
    return EntryText(kTimeoutTexts, value);
}

std::string MemorisedStateText(std::int32_t value) {
    return EntryText(kMemorisedStateTexts, value);
}

std::string PriorityLevelText(int rank, bool twoModules) {
    if (rank == 0) return "Level 1 (Highest)";
    // With two modules rank 11 is not the last, so it falls through to a plain "Level 12".
    if (rank == 11 && !twoModules) return "Level 12 (Lowest)";
    if (rank == 23) return "Level 24 (Lowest)";
    if (rank >= 1 && rank <= 22) return "Level " + std::to_string(rank + 1);
    return "ERROR";
}

// A function of 8 counts as momentary, as in the window.
bool TimeoutApplies(const OutputSettings& output) {
    return output.function < 5;
}

bool MemorisedStateApplies(const OutputSettings& output) {
    return output.function < 5 && output.powerState == 0;
}

std::string CurrentLimitText(std::int32_t step) {
    // Widened before multiplying, so that a very large stored step does not overflow 32 bits.
    return std::to_string(80 + 10 * static_cast<long long>(step)) + "A";
}

std::string_view BuiltInIconName(int number) {
    if (number < 1 || number > kBuiltInIconCount) return {};
    return kBuiltInIconNames[number - 1];
}

std::string IconName(std::int32_t number, int customCount) {
    if (number == 0) return "blank";
    if (number >= 1 && number <= kBuiltInIconCount) return std::string(BuiltInIconName(number));
    if (number >= kFirstCustomIcon && number < kFirstCustomIcon + customCount)
        return "custom icon " + std::to_string(number - kFirstCustomIcon + 1);
    return "no icon (" + std::to_string(number) + ")";
}

std::string DrivenOutputsText(const PadButton& button) {
    std::string text;
    // Goes through all 24 outputs whatever the module count, unlike DrivenOutputsUnderButton.
    for (int k = 0; k < kOutputCount; ++k) {
        if (!button.drivesOutput[k]) continue;
        if (!text.empty()) text += ", ";
        text += OutputName(k);
    }
    return text.empty() ? "nothing" : text;
}

std::string GroupedNumber(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left, this one included, are a multiple of three: in
        // 1204 that is at i = 1, with 3 left. The test on i keeps 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace vnk
