#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "icon_set.h"

namespace vnk {

inline constexpr int kOutputCount = 24;
inline constexpr int kPageCount = 5;
inline constexpr int kButtonsPerPage = 12;

// One numbering of the 24 outputs for every per-output array: High 1..6 are 0..5, High 7..12 are
// 6..11, Low 1..6 are 12..17 and Low 7..12 are 18..23.
constexpr int OutputIndex(bool lowCurrent, int module, int n) {
    return 12 * (lowCurrent ? 1 : 0) + 6 * module + (n - 1);
}

struct OutputSettings {
    std::int32_t powerState = 0;  // 0 run when ignition is on, 1 run always
    std::int32_t function = 0;    // 0..4 latched, 5..7 momentary (8 is read from files too)
    std::uint8_t reservedByte = 9;
    std::int32_t priority = 0;  // rank 0..23, 0 the highest
    std::uint8_t openCircuitTestOff = 1;
    std::int32_t timeout = 0;
    std::int32_t memorisedState = 0;

    bool operator==(const OutputSettings&) const = default;
};

// Every output at its defaults, with the default ranks.
std::array<OutputSettings, kOutputCount> DefaultOutputs();

struct SystemSettings {
    std::uint32_t twoModules = 0;
    std::array<OutputSettings, kOutputCount> outputs = DefaultOutputs();
    std::int32_t currentLimitStep = 0;  // amps = 80 + 10 * step

    bool operator==(const SystemSettings&) const = default;
};

struct PadButton {
    std::array<std::uint8_t, kOutputCount> drivesOutput{};  // by output index
    std::int32_t icon = 0;

    bool operator==(const PadButton&) const = default;
};

using ButtonPages = std::array<std::array<PadButton, kButtonsPerPage>, kPageCount>;

// Page 1 shows icons 1..12 and drives High 1..6 and Low 1..6; pages 2..5 are empty.
ButtonPages DefaultButtonPages();

struct ButtonPadSettings {
    ButtonPages buttonPages = DefaultButtonPages();
    std::uint32_t padReservedA = 0;
    std::uint32_t padReservedB = 6;
    std::uint32_t padReservedC = 1;
    std::uint8_t pageCount = 1;
    IconSet icons;  // a fresh set: built-in icons, no custom icons

    bool operator==(const ButtonPadSettings&) const = default;
};

// The document: everything one configuration file holds. Copying it copies every setting and
// shares the icon lists.
class SystemConfiguration {
  public:
    SystemSettings systemSettings;
    ButtonPadSettings buttonPadSettings;

    void ResetSystemSettings();
    // Also gives the configuration a new icon set without custom icons.
    void ResetButtonPadSettings();
    void ResetToDefaults();

    // Output `output` takes rank `rank`; the ranks between its old and new rank shift by one so
    // that the 24 ranks stay a permutation.
    void SetPriority(int output, int rank);
    // Momentary functions have neither timeout nor memorised state.
    void ApplyFunctionRules(int output);

    // The highest current-limit step the module count allows: 180 A for one module, 360 A for
    // two.
    int MaxCurrentLimitStep() const;
    // A step above that maximum is lowered to it, as after a switch to one module.
    void ClampCurrentLimit();

    bool operator==(const SystemConfiguration&) const = default;
};

// The checks applied to blocks read from a file.
bool ValidateSystemSettings(const SystemSettings& settings);
bool ValidateButtonPadSettings(const ButtonPadSettings& settings);
// The same checks, saying which one failed; empty when the block passes.
std::string SystemSettingsProblem(const SystemSettings& settings);
std::string ButtonPadSettingsProblem(const ButtonPadSettings& settings);

}  // namespace vnk
