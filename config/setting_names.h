#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "system_configuration.h"

namespace vnk {

// The words the editor shows for a configuration's values, without Qt, so the command-line tool
// and the printed sheet say what the window says.

// "High 1" .. "High 12" for output indexes 0..11, "Low 1" .. "Low 12" for 12..23.
std::string OutputName(int output);

// Whether the output belongs to a switch module the configuration has.
bool OutputInUse(int output, bool twoModules);

// The entries of the Outputs tab's lists, by stored value.
inline constexpr std::array<std::string_view, 2> kPowerStateTexts = {"Run when Ignition is on",
                                                                     "Run always (on battery)"};
inline constexpr std::array<std::string_view, 8> kFunctionTexts = {
    "Latched - On/Off",
    "Latched - Flashing",
    "Latched - Strobing",
    "Latched - Hold To Strobe",
    "Latched - Dimming",
    "Momentary - On when pressed",
    "Momentary - Flashing when pressed",
    "Momentary - Strobing when pressed"};
inline constexpr std::array<std::string_view, 2> kOpenCircuitTestTexts = {"Enabled", "Disabled"};
inline constexpr std::array<std::string_view, 7> kTimeoutTexts = {
    "Disabled", "30 seconds", "1 minute", "2 minutes", "3 minutes", "4 minutes", "5 minutes"};
inline constexpr std::array<std::string_view, 2> kMemorisedStateTexts = {"Reset on ignition",
                                                                         "Restored on ignition"};

// The list's entry for `value`; a value the list has no entry for (the window then shows none)
// reads "value N".
std::string PowerStateText(std::int32_t value);
std::string FunctionText(std::int32_t value);
std::string OpenCircuitTestText(std::int32_t value);
std::string TimeoutText(std::int32_t value);
std::string MemorisedStateText(std::int32_t value);

// The priority list's text for rank `rank` (0 the highest) with one or two switch modules.
std::string PriorityLevelText(int rank, bool twoModules);

// The window's lists for timeout and memorised state are greyed for these settings.
bool TimeoutApplies(const OutputSettings& output);
bool MemorisedStateApplies(const OutputSettings& output);

// "80A" for step 0: 80 A plus 10 A a step.
std::string CurrentLimitText(std::int32_t step);

// The caption of built-in icon `number` (1..64), as drawn in its picture; the four pictures
// without a caption are named after what they show.
std::string_view BuiltInIconName(int number);

// "blank" for 0, the built-in icon's name for 1..64, "custom icon N" (N from 1) for the custom
// slots, and "no icon (N)" for a number that names none.
std::string IconName(std::int32_t number, int customCount);

// The outputs a button drives, by name in index order ("High 1, Low 4"); "nothing" for none.
std::string DrivenOutputsText(const PadButton& button);

// 1204 -> "1,204".
std::string GroupedNumber(long long value);

}  // namespace vnk
