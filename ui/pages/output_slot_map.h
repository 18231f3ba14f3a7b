#pragma once

// The output index that tile or check box `slot` (0..11) stands for on switch module `module`
// (0 or 1): slots 0..5 are the module's high-current outputs, 6..11 its low-current ones.
constexpr int OutputSlotMap(unsigned module, unsigned slot) {
    return slot < 6 ? static_cast<int>(6 * module + slot)
                    : static_cast<int>(12 + 6 * module + slot - 6);
}

// The module and slot that show output `output` (0..23): the inverse of OutputSlotMap.
constexpr unsigned OutputModule(int output) {
    return static_cast<unsigned>((output % 12) / 6);
}
constexpr unsigned OutputSlot(int output) {
    return static_cast<unsigned>(output % 6 + (output < 12 ? 0 : 6));
}
