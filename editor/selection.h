#pragma once

#include "change.h"

namespace vnk::editor {

// What the user is looking at and working on. None of it is saved in the file.
struct Selection {
    Tab tab = Tab::Units;
    int module = 0;       // the switch module the Outputs page and the output map show, 0 or 1
    int outputSlot = 0;   // the selected output tile on that module, 0..11
    int padPage = 0;      // the pad page shown, from 0
    int button = 0;       // its selected button, 0..11
    int customIcon = -1;  // the selected custom icon's slot, or -1 for none

    bool operator==(const Selection&) const = default;
};

// The output index that tile or tick box `slot` (0..11) stands for on switch module `module`
// (0 or 1): slots 0..5 are the module's high-current outputs, 6..11 its low-current ones.
constexpr int OutputAtSlot(int module, int slot) {
    return slot < 6 ? 6 * module + slot : 12 + 6 * module + slot - 6;
}
// The module and slot that show output `output` (0..23): the inverse of OutputAtSlot.
constexpr int ModuleOfOutput(int output) {
    return (output % 12) / 6;
}
constexpr int SlotOfOutput(int output) {
    return output % 6 + (output < 12 ? 0 : 6);
}

}  // namespace vnk::editor
