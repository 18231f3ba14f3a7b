#include "icon_table.h"

#include "shapes.h"

namespace artwork {

Layer Layer::placed(double x, double y, double size) const {
    Layer l = *this;
    l.box = QRectF(x, y, size, size);
    return l;
}

Layer Layer::mirrored() const {
    Layer l = *this;
    l.mirror = true;
    return l;
}

Layer Layer::badge(double x, double y, double size) const {
    Layer l = placed(x, y, size);
    l.knockout = true;
    return l;
}

Layer mdi(std::string_view name) {
    Layer l;
    l.mdi = name;
    return l;
}

Layer drawn(ShapeFn shape) {
    Layer l;
    l.shape = shape;
    return l;
}

const std::vector<Icon>& iconTable() {
    using namespace shapes;
    // Badges that mean "lights for this" share one bulb so the set reads consistently.
    const Layer bulb = mdi("lightbulb-on");
    static const std::vector<Icon> table = {
        {1, "Light Bar", {}, {drawn(lightBar)}},
        {2, "A-Pillar", {}, {mdi("car-windshield-outline").placed(0, 5, 24),
                             drawn(pillarLamps).badge(0, 0, 24)}},
        {3, "Hazard", {}, {mdi("hazard-lights")}},
        {4, "Dome Light", {}, {mdi("dome-light")}},
        {5, "Horn", {}, {mdi("bullhorn")}},
        {6, "Left Arrow", {}, {mdi("arrow-left-bold")}},
        {7, "Right Arrow", {}, {mdi("arrow-right-bold")}},
        {8, "Rear Camera", {}, {mdi("car-back").placed(0, 4, 20), mdi("video").badge(11, 0, 13)}},
        {9, "Front Camera", {}, {mdi("car").placed(0, 4, 20), mdi("video").badge(11, 0, 13)}},
        {10, "Fan", {}, {mdi("fan")}},
        {11, "Whip Light", {}, {drawn(whipLight)}},
        {12, "Power", {}, {mdi("power")}},
        {13, "Oil Cooler", {}, {mdi("oil").placed(0, 0, 22), mdi("snowflake").badge(13, 12, 11)}},
        {14, "Engine Start", "Engine Stop", {mdi("engine")}},
        {15, "Fuel Pump", {}, {mdi("gas-station")}},
        {16, "Water Pump", {}, {mdi("water-pump")}},
        {17, "Stereo", {}, {mdi("radio")}},
        {18, "Train Horn", {}, {mdi("air-horn")}},
        {19, "ECU", {}, {mdi("chip")}},
        {20, "Headlights", {}, {mdi("car-light-dimmed")}},
        {21, "High Beam", {}, {mdi("car-light-high")}},
        {22, "Reverse Light", {}, {mdi("car-light-dimmed").mirrored().placed(0, 0, 20),
                                   mdi("alpha-r-box").badge(13, 12, 11)}},
        {23, "Race Radio", {}, {mdi("radio-handheld"), mdi("flag-checkered").badge(12, 12, 11)}},
        {24, "Underglow", {}, {mdi("car-side").placed(0, -2, 24), drawn(underGlow)}},
        {25, "Chase Light", {}, {drawn(chaseLight)}},
        {26, "Driver Seat Warmer", {}, {mdi("car-seat-heater"), mdi("steering").badge(13, 13, 11)}},
        {27, "Passenger Seat Warmer", {}, {mdi("car-seat-heater").mirrored(),
                                           mdi("account").badge(0, 13, 11)}},
        {28, "Defrost", {}, {mdi("car-defrost-front")}},
        {29, "Air Compressor", {}, {drawn(airCompressor)}},
        {30, "Aux Battery", {}, {mdi("car-battery")}},
        {31, "Door Lock", {}, {mdi("car-door-lock")}},
        {32, "Door Unlock", {}, {mdi("car-door-lock-open")}},
        {33, "Passenger Window Up", {}, {mdi("car-door").mirrored().placed(4, 3, 20),
                                         mdi("arrow-up-bold").badge(-1, 0, 14)}},
        {34, "Passenger Window Down", {}, {mdi("car-door").mirrored().placed(4, 3, 20),
                                           mdi("arrow-down-bold").badge(-1, 0, 14)}},
        {35, "Driver Window Up", {}, {mdi("car-door").placed(0, 3, 20),
                                      mdi("arrow-up-bold").badge(11, 0, 14)}},
        {36, "Driver Window Down", {}, {mdi("car-door").placed(0, 3, 20),
                                        mdi("arrow-down-bold").badge(11, 0, 14)}},
        {37, "GPS", {}, {mdi("crosshairs-gps")}},
        {38, "Up", {}, {mdi("arrow-up-bold")}},
        {39, "Down", {}, {mdi("arrow-down-bold")}},
        {40, "Auxiliary 1", {}, {mdi("numeric-1-box-outline")}},
        {41, "Auxiliary 2", {}, {mdi("numeric-2-box-outline")}},
        {42, "Auxiliary 3", {}, {mdi("numeric-3-box-outline")}},
        {43, "Auxiliary 4", {}, {mdi("numeric-4-box-outline")}},
        {44, "Dash Lights", {}, {mdi("speedometer"), bulb.badge(13, 12, 11)}},
        {45, "Pumper", {}, {mdi("pump")}},
        {46, "Rock Lights", {}, {mdi("terrain").placed(0, 5, 24), drawn(downBeams)}},
        {47, "Front Locker", {}, {drawn(frontLocker)}},
        {48, "Rear Locker", {}, {drawn(rearLocker)}},
        {49, "Sway Bar", {}, {drawn(swayBar)}},
        {50, "Bumper Light", {}, {mdi("car-side").placed(-1, 2, 20), drawn(bumperLamps)}},
        {51, "Fog Lights", {}, {mdi("car-light-fog")}},
        {52, "Left Lights", {}, {mdi("spotlight-beam").mirrored()}},
        {53, "Right Lights", {}, {mdi("spotlight-beam")}},
        {54, "Cargo Lights", {}, {mdi("package-variant-closed"), bulb.badge(13, 12, 11)}},
        {55, "Amber Lights", {}, {mdi("alarm-light")}},
        {56, "Rack Lights", {}, {mdi("car-estate").placed(0, 4, 24), drawn(roofLamps)}},
        {57, "Speaker Lights", {}, {mdi("speaker"), bulb.badge(13, 12, 11)}},
        {58, "Grille Lights", {}, {drawn(grilleLights)}},
        {59, "Overdrive", {}, {mdi("car-shift-pattern")}},
        {60, "Stereo", {}, {mdi("speaker-multiple")}},
        {61, {}, {}, {mdi("alien")}},
        {62, {}, {}, {drawn(apeHead)}},
        {63, {}, {}, {mdi("skull-crossbones")}},
        {64, {}, {}, {drawn(explosion), drawn(gasMask).badge(4, 5, 16)}},
    };
    return table;
}

}  // namespace artwork
