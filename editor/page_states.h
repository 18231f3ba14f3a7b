#pragma once

#include <string>
#include <vector>

namespace vnk::editor {

// What each page shows, computed from the session. A face draws these and nothing else: the
// words, the numbers, which entry is selected and what is enabled all come from here.

struct PresetState {
    std::string name;  // "UTV"
    int step = 0;
    bool chosen = false;  // the preset whose step is the current limit's
};

struct UnitsPageState {
    int moduleCount = 1;           // 1 or 2
    std::string moduleCountText;   // "1"
    std::string moduleCountName;   // "Switch modules: 1", the number's name for a screen reader
    bool canFewerModules = false;  // "−" would change something
    bool canMoreModules = false;
    int currentLimitStep = 0;
    int maxCurrentLimitStep = 0;
    std::string currentLimitText;  // "80 Amps"
    std::string currentLimitName;  // "Current limit: 80 Amps"
    bool canLowerLimit = false;
    bool canRaiseLimit = false;
    std::vector<PresetState> presets;
};

struct OutputTileState {
    int slot = 0;
    int output = 0;
    std::string caption;  // "High 3", also the tile's name for a screen reader
    bool high = true;     // a high-current tile (the first six)
    bool selected = false;
};

// One of the six lists beside the tiles.
struct OutputListState {
    std::string field;     // "powerState", "function", "priority", "openCircuitTest", "timeout",
                           // "memorisedState"
    std::string label;     // "Function"
    std::string helpName;  // "What is Function?"
    std::vector<std::string> entries;
    int selected = -1;         // the entry of the output's value; -1 when the list has none for it
    std::string selectedText;  // that entry's text, "" for none
    bool enabled = true;
};

struct OutputsPageState {
    int module = 0;
    int moduleCount = 1;
    std::string tilesName;               // "Outputs of switch module 1"
    std::vector<OutputTileState> tiles;  // the 12 tiles of the module shown, by slot
    int selectedSlot = 0;
    int selectedOutput = 0;
    std::vector<OutputListState> lists;  // the six lists, in the order shown
};

struct PadKeyState {
    int button = 0;
    std::string name;      // "Button 3"
    int icon = 0;          // the icon number it shows
    std::string iconName;  // "Fan", "Custom icon 2": its description for a screen reader
    bool lit = false;      // drawn with its "on" picture: the selected button
};

struct OutputTickState {
    int output = 0;
    std::string caption;  // "Low 4"
    bool high = true;
    bool ticked = false;
};

struct LibraryIconState {
    int icon = 0;         // the icon number, 1..
    std::string name;     // "Fan", "Custom icon 3"
    bool chosen = false;  // the selected button's icon
};

struct PadPageState {
    int page = 0;
    int pageCount = 1;
    std::string pageKeyText;  // "Page 2 of 5"
    std::string buttonsName;  // "Buttons of page 2"
    int selectedButton = 0;
    std::vector<PadKeyState> keys;  // the 12 keys of the page shown
    bool canPreviousPage = false;   // Page Down / the lower page key would show another page
    bool canNextPage = false;
    std::string pageCountMenu;    // "№ Button Pages"
    std::vector<int> pageCounts;  // the menu's entries, 1..5
    int module = 0;
    int moduleCount = 1;
    std::string outputMapCaption;
    std::vector<OutputTickState> ticks;  // the output map, in the order shown (3 high, 3 low,
                                         // then the second row)
    std::string libraryHeader;
    std::vector<LibraryIconState> library;  // every icon the configuration has, built-in first
};

// The crop square on the picture preview, in the preview's units (0..previewSide).
struct CropSquareState {
    bool loaded = false;  // a picture is in the preview
    int left = 0, top = 0, right = 0, bottom = 0;
    int centreX = 0, centreY = 0, side = 0;
    bool canZoomIn = false;
    bool canZoomOut = false;
};

struct CustomIconTileState {
    int slot = 0;
    std::string name;  // "Custom icon 1"
    bool selected = false;
};

struct CustomIconsPageState {
    int previewSide = 0;
    CropSquareState crop;
    bool automaticOffImage = false;  // "Auto Generate Off Image?"
    bool targetIsOn = true;          // without it, which image the next render makes
    bool onImageReady = false;
    bool offImageReady = false;
    bool canAdd = false;     // both images made
    bool canRemove = false;  // a custom icon selected
    int customIconCount = 0;
    int maxCustomIcons = 0;
    std::vector<CustomIconTileState> tiles;
    int selectedSlot = -1;
};

}  // namespace vnk::editor
