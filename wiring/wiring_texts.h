#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vnk::wiring {

// The words of the wiring plan wherever it is shown: the Outputs page, the Wiring view, the
// sheet and `vnk plan`. Both faces take them from here.

inline constexpr std::string_view kWiringTitle = "Wiring";
// What the figures are, said once under every table of them.
inline constexpr std::string_view kMethodNote =
    "Computed by the ABYC E-11 method for 105 \u00b0C copper, single conductors, no bundling; "
    "the installer is responsible for the installation.";
inline constexpr std::string_view kLoadVoltsNote =
    "Volts at the load leave out the drop of the feed and of the switch module.";

// The bar over the wiring table on the installer's sheet, in capitals like its other bars.
inline constexpr std::string_view kSheetWiringCaption = "WIRING";

// The columns of the wiring table, in the order shown.
inline constexpr std::array<std::string_view, 10> kPlanColumns = {
    "Output", "Name", "Load", "Run", "Wire", "Metric", "Decided by", "Fuse", "Drop", "At the load"};
inline constexpr std::string_view kFeedName = "Feed";  // "Feed", or "Feed 1" and "Feed 2"
inline constexpr std::string_view kNotSizedText = "not sized";
inline constexpr std::string_view kNoLoadText = "no load set";
inline constexpr std::string_view kNoRunText = "no run set";
inline constexpr std::string_view kTooLongText = "too long even for 4/0 AWG";
inline constexpr std::string_view kTooMuchCurrentText = "more current than any wire here carries";
inline constexpr std::string_view kByVoltageDropText = "voltage drop";
inline constexpr std::string_view kByCurrentText = "current";
inline constexpr std::string_view kCriticalText = "critical (3 %)";
inline constexpr std::string_view kEngineSpaceText = "engine space";
inline constexpr std::string_view kNotSetText = "not set";

// The fuses' kinds and colours as the pages say them, by FuseType and FuseColour.
inline constexpr std::array<std::string_view, 3> kFuseTypeTexts = {"blade", "maxi", "bolt-down"};
inline constexpr std::array<std::string_view, 16> kFuseColourTexts = {
    "",     "black",  "grey",  "violet", "pink",       "tan",    "brown", "red",
    "blue", "yellow", "clear", "green",  "blue-green", "orange", "amber", "purple"};

// Why a typed value is not kept.
inline constexpr std::string_view kNameTooLong = "A name has at most 40 characters.";
inline constexpr std::string_view kNameControlCharacters =
    "A name cannot hold tabs, line breaks or other control characters.";
inline constexpr std::string_view kNameNotText = "A name must be text (UTF-8).";
inline constexpr std::string_view kLoadOutOfRange = "A load is 0 to 200 A.";
inline constexpr std::string_view kRunOutOfRange = "A run is more than 0 and at most 10,000.";

// The units' symbols, by LengthUnit.
inline constexpr std::array<std::string_view, 2> kUnitSymbols = {"m", "ft"};
// The units' names, by LengthUnit.
inline constexpr std::array<std::string_view, 2> kUnitNames = {"metres", "feet"};

// The plan's settings as a list of changes names them ("High 1: load 5 A -> 20 A").
inline constexpr std::string_view kSupplyVoltsField = "supply volts";
inline constexpr std::string_view kUnitField = "unit";
inline constexpr std::string_view kNameField = "name";
inline constexpr std::string_view kLoadField = "load";
inline constexpr std::string_view kRunField = "run";
inline constexpr std::string_view kCriticalField = "critical";
inline constexpr std::string_view kEngineSpaceField = "engine space";
inline constexpr std::string_view kYesText = "yes";
inline constexpr std::string_view kNoText = "no";

// "Loads set: 45 A of the 80 A limit"
std::string LoadSumText(double amps, int limitAmps);
// "Page 1, button 3: its outputs draw 95 A, over the 80 A limit; pressing it will shed."
std::string KeyOverLimitText(int page, int button, double amps, int limitAmps);

}  // namespace vnk::wiring
