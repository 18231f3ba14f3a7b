#pragma once

#include <optional>
#include <string>

#include "icon_bitmap.h"
#include "system_configuration.h"

namespace vnk {

// The rules of a configuration's custom icon collection, the same in both editors.

// Appends a custom icon; false (and nothing changed) when the collection already holds
// kMaxCustomIcons.
bool AddCustomIcon(ButtonPadSettings& pad, const IconBitmap& on, const IconBitmap& off);

// Puts a custom icon back at `slot` (0..count) without renumbering any button: undo of a
// removal restores the buttons' numbers itself. False for a slot out of range or a full
// collection.
bool InsertCustomIcon(ButtonPadSettings& pad, int slot, const IconBitmap& on,
                      const IconBitmap& off);
// Takes the custom icon at `slot` out without renumbering any button; false for no such slot.
bool EraseCustomIcon(ButtonPadSettings& pad, int slot);

// A button by its place on the pad, both from 1 as the editors name them.
struct ButtonPlace {
    int page = 0;
    int button = 0;
    bool operator==(const ButtonPlace&) const = default;
};

// The first button showing icon `number`: pages 1..5, on each buttons 1..12, including pages
// beyond the page count (they keep their icons).
std::optional<ButtonPlace> FirstButtonUsingIcon(const ButtonPages& pages, int number);

// The buttons showing icons after custom slot `slot` move down a number, as that slot's removal
// moves the icons themselves, so every button keeps its picture.
void RenumberAfterRemoval(ButtonPages& pages, int slot);

// Removes the custom icon at `slot` and renumbers the later icons' buttons. The caller makes sure
// no button shows the removed icon (FirstButtonUsingIcon). False for no such slot.
bool RemoveCustomIcon(ButtonPadSettings& pad, int slot);

}  // namespace vnk
