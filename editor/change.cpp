#include "change.h"

namespace vnk::editor {

Change& Change::operator|=(const Change& other) {
    parts |= other.parts;
    replaced = replaced || other.replaced;
    selection = selection || other.selection;
    modified = modified || other.modified;
    file = file || other.file;
    history = history || other.history;
    if (other.revisited) {
        revisited = true;
        place = other.place;
    }
    if (other.insertedCustomIcon >= 0) insertedCustomIcon = other.insertedCustomIcon;
    if (other.erasedCustomIcon >= 0) erasedCustomIcon = other.erasedCustomIcon;
    return *this;
}

}  // namespace vnk::editor
