/*
 * Supplies the default settings and keeps the rules that tie settings together. The resets replace
 * a whole block with a freshly built one, whose member defaults call the two functions here. The
 * other methods change settings in place: priorities, the fields a momentary function lacks, and
 * the current limit.
 */
#include "system_configuration.h"

namespace vnk {

namespace {

// Module 1 first, its high-current outputs before its low-current ones, then module 2 likewise.
constexpr std::array<int, kOutputCount> kDefaultRanks = {
    0,  1,  2,  3,  4,  5,   // High 1..6
    12, 13, 14, 15, 16, 17,  // High 7..12
    6,  7,  8,  9,  10, 11,  // Low 1..6
    18, 19, 20, 21, 22, 23,  // Low 7..12
};

}  // namespace

std::array<OutputSettings, kOutputCount> DefaultOutputs() {
    std::array<OutputSettings, kOutputCount> outputs{};
    for (int o = 0; o < kOutputCount; ++o)
        outputs[o].priority = kDefaultRanks[o];
    return outputs;
}

ButtonPages DefaultButtonPages() {
    ButtonPages pages{};
    for (int b = 0; b < kButtonsPerPage; ++b) {
        PadButton& button = pages[0][b];
        button.icon = b + 1;
        // Buttons 1 to 6 drive High 1..6 and the rest Low 1..6: b = 7 gives n = 2 and index 13,
        // Low 2.
        button.drivesOutput[b < 6 ? OutputIndex(false, 0, b + 1) : OutputIndex(true, 0, b - 5)] = 1;
    }
    return pages;
}

void SystemConfiguration::ResetSystemSettings() {
    systemSettings = SystemSettings();
}

void SystemConfiguration::ResetButtonPadSettings() {
    buttonPadSettings = ButtonPadSettings();
}

void SystemConfiguration::ResetToDefaults() {
    ResetSystemSettings();
    ResetButtonPadSettings();
}

void SystemConfiguration::SetPriority(int output, int rank) {
    auto& outputs = systemSettings.outputs;
    // The old rank must be read before it is overwritten, as it marks the range to shift.
    const std::int32_t old = outputs[output].priority;
    outputs[output].priority = rank;
    for (int i = 0; i < kOutputCount; ++i) {
        if (i == output) continue;
        std::int32_t& r = outputs[i].priority;
        // Moving from rank 5 to 2 pushes ranks 2, 3 and 4 down to 3, 4 and 5, filling the place
        // left. The other branch does the reverse, and equal ranks shift nothing.
        if (old > rank && rank <= r && r < old) {
            ++r;
        } else if (old < rank && old < r && r <= rank) {
            --r;
        }
    }
}

void SystemConfiguration::ApplyFunctionRules(int output) {
    OutputSettings& settings = systemSettings.outputs[output];
    if (static_cast<std::uint32_t>(settings.function) >= 5) {
        settings.timeout = 0;
        settings.memorisedState = 0;
    }
}

int SystemConfiguration::MaxCurrentLimitStep() const {
    // From 80 A, 28 steps of 10 A reach 360 A and 10 steps reach 180 A.
    return systemSettings.twoModules == 1 ? 28 : 10;
}

void SystemConfiguration::ClampCurrentLimit() {
    if (systemSettings.currentLimitStep > MaxCurrentLimitStep())
        systemSettings.currentLimitStep = MaxCurrentLimitStep();
}

}  // namespace vnk
