/*
 * Keeps the on and off pictures of the custom icons in two parallel lists, changed together so
 * that a slot means the same icon in both. Buttons refer to icons by number, so removal also
 * adjusts those numbers.
 */
#include "custom_icon_collection.h"

namespace vnk {

bool AddCustomIcon(ButtonPadSettings& pad, const IconBitmap& on, const IconBitmap& off) {
    return InsertCustomIcon(pad, pad.icons.CustomCount(), on, off);
}

bool InsertCustomIcon(ButtonPadSettings& pad, int slot, const IconBitmap& on,
                      const IconBitmap& off) {
    IconSet& icons = pad.icons;
    // Checked before either list is touched, so a refusal leaves both as they were.
    if (icons.CustomCount() >= kMaxCustomIcons || slot < 0 || slot > icons.CustomCount())
        return false;
    icons.customOn->insert(icons.customOn->begin() + slot, on);
    icons.customOff->insert(icons.customOff->begin() + slot, off);
    return true;
}

bool EraseCustomIcon(ButtonPadSettings& pad, int slot) {
    IconSet& icons = pad.icons;
    if (slot < 0 || slot >= icons.CustomCount()) return false;
    icons.customOn->erase(icons.customOn->begin() + slot);
    icons.customOff->erase(icons.customOff->begin() + slot);
    return true;
}

std::optional<ButtonPlace> FirstButtonUsingIcon(const ButtonPages& pages, int number) {
    for (int p = 0; p < kPageCount; ++p)
        for (int b = 0; b < kButtonsPerPage; ++b)
            if (pages[p][b].icon == number) return ButtonPlace{p + 1, b + 1};
    return std::nullopt;
}

void RenumberAfterRemoval(ButtonPages& pages, int slot) {
    const int number = kFirstCustomIcon + slot;
    for (auto& page : pages)
        for (PadButton& button : page)
            if (button.icon > number) --button.icon;
}

bool RemoveCustomIcon(ButtonPadSettings& pad, int slot) {
    // Erasing first lets its range check guard the renumbering; a bad slot must not shift any
    // button.
    if (!EraseCustomIcon(pad, slot)) return false;
    RenumberAfterRemoval(pad.buttonPages, slot);
    return true;
}

}  // namespace vnk
