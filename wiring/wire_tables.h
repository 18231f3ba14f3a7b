#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vnk::wiring {

// The wire sizes a circuit can be given, smallest first: 18 AWG .. 4/0 AWG.
inline constexpr int kWireCount = 14;

struct WireSize {
    std::string_view awg;        // "18" .. "4/0": the size's name, in English whatever the language
    double minimumCircularMils;  // the least area a cable of this size may have
    double amps;                 // what it may carry outside an engine space
};

// The minimum areas are those the voltage-drop tables for boats are computed from; the currents
// are those of 105 °C insulation, single conductors, no bundling, 30 °C around.
inline constexpr std::array<WireSize, kWireCount> kWireSizes = {{
    {"18", 1'537, 20},
    {"16", 2'336, 25},
    {"14", 3'702, 35},
    {"12", 5'833, 45},
    {"10", 9'343, 60},
    {"8", 14'810, 80},
    {"6", 25'910, 120},
    {"4", 37'360, 160},
    {"2", 62'450, 210},
    {"1", 77'790, 245},
    {"0", 98'980, 285},
    {"2/0", 125'100, 330},
    {"3/0", 158'600, 385},
    {"4/0", 205'500, 445},
}};

// In an engine space the heat lets a cable carry less.
inline constexpr double kEngineSpaceFactor = 0.85;

// Ohms times circular mils per foot of copper, as the voltage-drop tables use it.
inline constexpr double kCopperOhmCircularMilsPerFoot = 10.75;

// The metric sizes offered beside the AWG one, in mm², smallest first.
inline constexpr std::array<double, 15> kMetricSizes = {0.5, 0.75, 1,  1.5, 2.5, 4,  6,  10,
                                                        16,  25,   35, 50,  70,  95, 120};
inline constexpr double kSquareMillimetresPerCircularMil = 0.000506707;

enum class FuseType { Blade, Maxi, BoltDown };

// The colour a fuse of a rating is moulded in; bolt-down fuses have none.
enum class FuseColour {
    None,
    Black,
    Grey,
    Violet,
    Pink,
    Tan,
    Brown,
    Red,
    Blue,
    Yellow,
    Clear,
    Green,
    BlueGreen,
    Orange,
    Amber,
    Purple,
};

struct Fuse {
    double amps;
    FuseType type;
    FuseColour colour;
};

// Every rating offered, lowest first.
inline constexpr std::array<Fuse, 28> kFuses = {{
    {1, FuseType::Blade, FuseColour::Black},     {2, FuseType::Blade, FuseColour::Grey},
    {3, FuseType::Blade, FuseColour::Violet},    {4, FuseType::Blade, FuseColour::Pink},
    {5, FuseType::Blade, FuseColour::Tan},       {7.5, FuseType::Blade, FuseColour::Brown},
    {10, FuseType::Blade, FuseColour::Red},      {15, FuseType::Blade, FuseColour::Blue},
    {20, FuseType::Blade, FuseColour::Yellow},   {25, FuseType::Blade, FuseColour::Clear},
    {30, FuseType::Blade, FuseColour::Green},    {35, FuseType::Blade, FuseColour::BlueGreen},
    {40, FuseType::Blade, FuseColour::Orange},   {50, FuseType::Maxi, FuseColour::Red},
    {60, FuseType::Maxi, FuseColour::Blue},      {70, FuseType::Maxi, FuseColour::Amber},
    {80, FuseType::Maxi, FuseColour::Clear},     {100, FuseType::Maxi, FuseColour::Violet},
    {120, FuseType::Maxi, FuseColour::Purple},   {150, FuseType::BoltDown, FuseColour::None},
    {175, FuseType::BoltDown, FuseColour::None}, {200, FuseType::BoltDown, FuseColour::None},
    {225, FuseType::BoltDown, FuseColour::None}, {250, FuseType::BoltDown, FuseColour::None},
    {300, FuseType::BoltDown, FuseColour::None}, {350, FuseType::BoltDown, FuseColour::None},
    {400, FuseType::BoltDown, FuseColour::None}, {500, FuseType::BoltDown, FuseColour::None},
}};

// The fuse must be at least this many times the load, and at most kFuseOverWire times what
// the wire may carry.
inline constexpr double kFuseOverLoad = 1.25;
inline constexpr double kFuseOverWire = 1.5;

// The tokens `vnk plan --json` and the plan's other readers by program use.
std::string_view FuseTypeToken(FuseType type);
// Empty for FuseColour::None.
std::string_view FuseColourToken(FuseColour colour);

// What wire `wire` (an index into kWireSizes) may carry, in or out of an engine space.
double WireAmps(int wire, bool engineSpace);
// The smallest metric size whose area is at least that of AWG wire `wire`.
double MetricEquivalent(int wire);
// The index of the lowest rating of at least `amps`, or none above the largest.
std::optional<int> FuseAtLeast(double amps);

}  // namespace vnk::wiring
