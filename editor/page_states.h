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
    std::string caption;  // "High 3"
    bool high = true;     // a high-current tile (the first six)
    bool selected = false;
    std::string loadName;  // what it powers, "Light bar", shortened by the face to fit; "" none
    std::string fullName;  // "High 3 · Light bar": its name for a screen reader and its balloon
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

// A field of the wiring plan typed into: what an output powers, its load and run, a feed's run.
struct PlanTextField {
    std::string field;        // "name", "load", "run"
    std::string label;        // "Load (A)"
    std::string text;         // as the plan holds it: "20", "12.5"; "" when not set
    std::string placeholder;  // "not set"
};

// A choice of the plan that is on or off: critical, engine space.
struct PlanCheck {
    std::string field;  // "critical", "engineSpace"
    std::string label;
    bool checked = false;
};

// The selected output's part of the wiring plan and what follows from it.
struct OutputPlanState {
    int output = 0;
    std::string heading;                // "Wiring of High 1"
    std::vector<PlanTextField> fields;  // name, load, run
    std::vector<PlanCheck> checks;      // critical, engine space
    bool sized = false;
    // "Wire: 12 AWG (4 mm²), by voltage drop", "Fuse: 25 A blade, clear", …; or why it is not
    // sized.
    std::vector<std::string> results;
    std::string resultsName;  // "Wire and fuse for High 1"
};

struct OutputsPageState {
    int module = 0;
    int moduleCount = 1;
    std::string tilesName;               // "Outputs of switch module 1"
    std::vector<OutputTileState> tiles;  // the 12 tiles of the module shown, by slot
    int selectedSlot = 0;
    int selectedOutput = 0;
    std::vector<OutputListState> lists;  // the six lists, in the order shown
    OutputPlanState plan;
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
    std::string fullName;  // "Low 4 · Bilge pump": its name for a screen reader and its balloon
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
    // Said when the selected button's outputs' set loads together exceed the current limit;
    // "" otherwise.
    std::string loadWarning;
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

// One of the Wiring view's lists of the whole system: supply, unit, which wire size leads.
struct WiringListState {
    std::string field;  // "volts", "unit", "lead"
    std::string label;  // "Supply"
    std::vector<std::string> entries;
    int selected = 0;
};

struct FeedFieldsState {
    int feed = 0;
    std::string name;  // "Feed", "Feed 1"
    PlanTextField run;
    PlanCheck engineSpace;
};

struct WiringRowState {
    int output = -1;  // the output's index, or -1 for a feed
    int feed = -1;
    std::vector<std::string> cells;  // one for each column
    bool sized = false;
};

// The Wiring view: the system's part of the plan, every output the system has with its wire,
// fuse and drop, the feeds, the warnings and what the figures are. Printable as it stands.
struct WiringViewState {
    std::string title;  // "Wiring"
    std::vector<WiringListState> lists;
    std::vector<FeedFieldsState> feeds;
    std::vector<std::string> columns;
    std::vector<WiringRowState> rows;  // the outputs, then the feeds
    std::string loadSum;               // "Loads set: 45 A of the 80 A limit"
    std::vector<std::string> warnings;
    std::vector<std::string> notes;  // what the figures are, and what they leave out
    std::string printText;           // "Print…"
};

}  // namespace vnk::editor
