#pragma once

#include <array>
#include <string_view>

namespace vnk {

// The words of the "Try it" tab, which runs the configuration on a simulated keypad.
inline constexpr std::string_view kTryItTitle = "Try it";
inline constexpr std::string_view kPageUpName = "Page up";
inline constexpr std::string_view kPageDownName = "Page down";
inline constexpr std::string_view kIgnitionName = "Ignition";
inline constexpr std::string_view kIgnitionOnText = "Ignition on";
inline constexpr std::string_view kIgnitionOffText = "Ignition off";
inline constexpr std::string_view kRunText = "Run";
inline constexpr std::string_view kPauseText = "Pause";
inline constexpr std::string_view kSpeedName = "Speed";
inline constexpr std::array<std::string_view, 2> kSpeedTexts = {"\u00d71", "\u00d710"};
inline constexpr std::string_view kResetText = "Reset";
inline constexpr std::string_view kClockName = "Clock";
inline constexpr std::string_view kOutputsInUseName = "Outputs in use";
// The columns of the outputs' table, in the order shown.
inline constexpr std::array<std::string_view, 4> kOutputColumns = {"Output", "State", "Current",
                                                                   "Load (A)"};
inline constexpr std::string_view kTotalCurrentName = "Total current";
inline constexpr std::string_view kLogName = "What happened";
inline constexpr std::string_view kKeypadName = "Keypad";
inline constexpr std::string_view kLoadName = "Load of";  // "Load of High 1 (A)"
inline constexpr std::string_view kOpenCircuitText = "open circuit";
inline constexpr std::string_view kLitText = "lit";

}  // namespace vnk
