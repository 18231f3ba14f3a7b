/*
 * Defines the built-in icons as data: each entry joins a number, its captions and the layers that
 * make up its symbol. A layer starts as mdi() or drawn(), and the chained Layer methods return
 * altered copies, so an entry reads as one expression. The captioned() and motif() helpers then
 * wrap the layers into an Icon. Nothing is drawn here: layers hold only a symbol name or a
 * function pointer, which the code that paints the icon resolves later. iconTable() builds the
 * list on its first call and hands out the same one afterwards.
 */
#include "icon_table.h"

#include "shapes.h"

#include <utility>

namespace artwork {

// Replaces the target square and leaves the other fields alone, so it can be chained with
// mirrored() in either order. For example, placed(0, 4, 20) covers 0 to 20 across and 4 to 24 down
// on the 24-unit grid.
Layer Layer::placed(double x, double y, double size) const {
    Layer l = *this;
    l.box = QRectF(x, y, size, size);
    return l;
}

// Sets the flag rather than toggling it, so mirroring a layer twice still leaves it mirrored.
Layer Layer::mirrored() const {
    Layer l = *this;
    l.mirror = true;
    return l;
}

// The gap is cut into the layers below, so a badge must come after the layers it should stand out
// from in the icon's list.
Layer Layer::badge(double x, double y, double size) const {
    Layer l = placed(x, y, size);
    l.knockout = true;
    return l;
}

// Keeps a view of the name, not a copy, so the characters must outlive the layer; the table passes
// string literals, which do. The shape pointer stays null, and that is how a library symbol is
// told from a project drawing.
Layer mdi(std::string_view name) {
    Layer l;
    l.mdi = name;
    return l;
}

// Stores the function without calling it, so building the table computes no paths. The symbol name
// stays empty.
Layer drawn(ShapeFn shape) {
    Layer l;
    l.shape = shape;
    return l;
}

namespace {

// The layers are taken by value and moved into the icon, while the captions remain views into the
// caller's text. The motif is left empty, since the caption already names the icon.
Icon captioned(int number, std::string_view caption, std::string_view litCaption,
               std::vector<Layer> layers) {
    Icon icon;
    icon.number = number;
    icon.caption = caption;
    icon.litCaption = litCaption;
    icon.layers = std::move(layers);
    return icon;
}

// Passes an empty lit caption, which makes Icon::captionFor() return the ordinary caption for both
// states.
Icon captioned(int number, std::string_view caption, std::vector<Layer> layers) {
    return captioned(number, caption, {}, std::move(layers));
}

// Both captions stay empty, so no text is drawn on the button and the motif is the only name left.
// The attribution notice uses it to list an icon that contains a project drawing.
Icon motif(int number, std::string_view motif, std::vector<Layer> layers) {
    Icon icon = captioned(number, {}, {}, std::move(layers));
    icon.motif = motif;
    return icon;
}

}  // namespace

const std::vector<Icon>& iconTable() {
    using namespace shapes;
    // Badges that mean "lights for this" share one bulb so the set reads consistently.
    const Layer bulb = mdi("lightbulb-on");
    // Order and numbering are fixed: the generator refuses a table that does not hold exactly 64
    // entries numbered 1 to 64 in sequence, each with at least one layer. The number also picks
    // the file names, so icon 14 becomes picture 14 when off and 14 + 64 = 78 when on. Captions
    // need not be unique, as "Stereo" stands at both 17 and 60, so only the number identifies an
    // icon. Squares may reach past the grid, as placed(-3, 0, 24) does on the left, while
    // badge(13, 12, 11) covers 13 to 24 across and 12 to 23 down.
    static const std::vector<Icon> table = {
        captioned(1, "Light Bar", {drawn(lightBar)}),
        captioned(
            2, "A-Pillar",
            {mdi("car-windshield-outline").placed(0, 5, 24), drawn(pillarLamps).badge(0, 0, 24)}),
        captioned(3, "Hazard", {mdi("hazard-lights")}),
        captioned(4, "Dome Light", {mdi("dome-light")}),
        captioned(5, "Horn", {mdi("bullhorn")}),
        captioned(6, "Left Arrow", {mdi("arrow-left-bold")}),
        captioned(7, "Right Arrow", {mdi("arrow-right-bold")}),
        captioned(8, "Rear Camera",
                  {mdi("car-back").placed(0, 4, 20), mdi("video").badge(11, 0, 13)}),
        captioned(9, "Front Camera", {mdi("car").placed(0, 4, 20), mdi("video").badge(11, 0, 13)}),
        captioned(10, "Fan", {mdi("fan")}),
        captioned(11, "Whip Light", {drawn(whipLight)}),
        captioned(12, "Power", {mdi("power")}),
        captioned(13, "Oil Cooler",
                  {mdi("oil").placed(0, 0, 22), mdi("snowflake").badge(13, 12, 11)}),
        captioned(14, "Engine Start", "Engine Stop", {mdi("engine")}),
        captioned(15, "Fuel Pump", {mdi("gas-station")}),
        captioned(16, "Water Pump", {mdi("water-pump")}),
        captioned(17, "Stereo", {mdi("radio")}),
        captioned(18, "Train Horn", {mdi("air-horn")}),
        captioned(19, "ECU", {mdi("chip")}),
        captioned(20, "Headlights", {mdi("car-light-dimmed")}),
        captioned(21, "High Beam", {mdi("car-light-high")}),
        captioned(22, "Reverse Light",
                  {mdi("car-light-dimmed").mirrored().placed(0, 0, 20),
                   mdi("alpha-r-box").badge(13, 12, 11)}),
        captioned(
            23, "Race Radio",
            {mdi("radio-handheld").placed(-3, 0, 24), mdi("flag-checkered").badge(11, 9, 14)}),
        captioned(24, "Underglow", {mdi("car-side").placed(0, -2, 24), drawn(underGlow)}),
        captioned(25, "Chase Light", {drawn(chaseLight)}),
        captioned(26, "Driver Seat Warmer",
                  {mdi("car-seat-heater"), mdi("steering").badge(13, 13, 11)}),
        captioned(27, "Passenger Seat Warmer",
                  {mdi("car-seat-heater").mirrored(), mdi("account").badge(-1, 14, 10)}),
        captioned(28, "Defrost", {mdi("car-defrost-front")}),
        captioned(29, "Air Compressor", {drawn(airCompressor)}),
        captioned(30, "Aux Battery", {mdi("car-battery")}),
        captioned(31, "Door Lock", {mdi("car-door-lock")}),
        captioned(32, "Door Unlock", {mdi("car-door-lock-open")}),
        captioned(
            33, "Passenger Window Up",
            {mdi("car-door").mirrored().placed(4, 3, 20), mdi("arrow-up-bold").badge(-1, 0, 14)}),
        captioned(
            34, "Passenger Window Down",
            {mdi("car-door").mirrored().placed(4, 3, 20), mdi("arrow-down-bold").badge(-1, 0, 14)}),
        captioned(35, "Driver Window Up",
                  {mdi("car-door").placed(0, 3, 20), mdi("arrow-up-bold").badge(11, 0, 14)}),
        captioned(36, "Driver Window Down",
                  {mdi("car-door").placed(0, 3, 20), mdi("arrow-down-bold").badge(11, 0, 14)}),
        captioned(37, "GPS", {mdi("crosshairs-gps")}),
        captioned(38, "Up", {mdi("arrow-up-bold")}),
        captioned(39, "Down", {mdi("arrow-down-bold")}),
        captioned(40, "Auxiliary 1", {mdi("numeric-1-box-outline")}),
        captioned(41, "Auxiliary 2", {mdi("numeric-2-box-outline")}),
        captioned(42, "Auxiliary 3", {mdi("numeric-3-box-outline")}),
        captioned(43, "Auxiliary 4", {mdi("numeric-4-box-outline")}),
        captioned(44, "Dash Lights", {mdi("speedometer"), bulb.badge(13, 12, 11)}),
        captioned(45, "Pumper", {mdi("pump")}),
        captioned(46, "Rock Lights", {mdi("terrain").placed(0, 5, 24), drawn(downBeams)}),
        captioned(47, "Front Locker", {drawn(frontLocker)}),
        captioned(48, "Rear Locker", {drawn(rearLocker)}),
        captioned(49, "Sway Bar", {drawn(swayBar)}),
        captioned(50, "Bumper Light", {mdi("car-side").placed(-1, 2, 20), drawn(bumperLamps)}),
        captioned(51, "Fog Lights", {mdi("car-light-fog")}),
        captioned(52, "Left Lights", {mdi("spotlight-beam").mirrored()}),
        captioned(53, "Right Lights", {mdi("spotlight-beam")}),
        captioned(54, "Cargo Lights", {mdi("package-variant-closed"), bulb.badge(13, 12, 11)}),
        captioned(55, "Amber Lights", {mdi("alarm-light")}),
        captioned(56, "Rack Lights", {mdi("car-estate").placed(0, 4, 24), drawn(roofLamps)}),
        captioned(57, "Speaker Lights", {mdi("speaker").placed(-3, 0, 24), bulb.badge(12, 10, 13)}),
        captioned(58, "Grille Lights", {drawn(grilleLights)}),
        captioned(59, "Overdrive", {mdi("car-shift-pattern")}),
        captioned(60, "Stereo", {mdi("speaker-multiple")}),
        motif(61, "alien head", {mdi("alien")}),
        motif(62, "ape", {drawn(apeHead)}),
        motif(63, "skull and crossbones", {mdi("skull-crossbones")}),
        motif(64, "gas mask before an explosion",
              {drawn(explosion), drawn(gasMask).badge(4, 7.5, 16)}),
    };
    // The table is static, so the returned reference stays valid after the call and callers need
    // no copy of their own.
    return table;
}

}  // namespace artwork
