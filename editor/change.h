#pragma once

namespace vnk::editor {

// The parts of a configuration an edit can change; a face redraws only the parts it shows.
enum Part : unsigned {
    kOutputs = 1u << 0,        // the settings of the 24 outputs, priorities included
    kCurrentLimit = 1u << 1,   // the system current limit
    kModuleCount = 1u << 2,    // one or two switch modules
    kButtonIcons = 1u << 3,    // the icon each pad button shows
    kButtonOutputs = 1u << 4,  // the outputs each pad button drives
    kPadPageCount = 1u << 5,   // the number of pad pages in use
    kCustomIcons = 1u << 6,    // the custom icon collection
    kWiring = 1u << 7,         // the wiring plan kept beside the file
    kAllParts = (1u << 8) - 1,
};
using Parts = unsigned;

// The editor's tabs, in the order shown. "Try it" runs the configuration; it edits nothing.
enum class Tab { Units = 0, Outputs = 1, Pad = 2, CustomIcons = 3, TryIt = 4 };
inline constexpr int kTabCount = 5;

// Where an edit was made, so that undo and redo can show it there again; -1 for none.
struct Place {
    Tab tab = Tab::Units;
    int output = -1;   // the output whose settings, or whose tick on the pad, changed
    int padPage = -1;  // the pad page and button whose icon or outputs changed
    int button = -1;
    int customIcon = -1;  // the custom icon slot added or removed

    bool operator==(const Place&) const = default;
};

// What a call to the session changed. Every field false or empty: nothing did.
struct Change {
    Parts parts = 0;         // parts of the configuration
    bool replaced = false;   // New or load: a different configuration
    bool selection = false;  // the selection (tab, module, tile, page, button, custom icon)
    bool modified = false;   // whether there are unsaved changes
    bool file = false;       // the file name
    bool history = false;    // whether undo or redo are possible
    bool revisited = false;  // undo or redo: `place` is where the step was made
    Place place;
    int insertedCustomIcon = -1;  // a custom icon came in at this slot (later ones moved up)
    int erasedCustomIcon = -1;    // or went from it (later ones moved down)

    bool any() const { return parts || replaced || selection || modified || file || history; }
    Change& operator|=(const Change& other);
};

}  // namespace vnk::editor
