#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vnk::scenarios {

// What a user does in one step, in the editor's words. The format of the lines is described at
// the top of editor_scenarios.txt.
enum class Verb {
    Tab,               // tab CAPTION
    Tile,              // tile CAPTION
    NextModule,        // next module: the Outputs page's arrow
    PreviousModule,    // previous module
    ListNext,          // list LABEL: next entry (the Down key in the list)
    ListPrevious,      // list LABEL: previous entry (the Up key)
    ListChoose,        // list LABEL: choose ENTRY (opened and clicked)
    Undo,              // undo: Ctrl+Z
    Redo,              // redo: Ctrl+Shift+Z
    Key,               // key KEY: pressed where the keyboard's focus is
    PadButton,         // pad button N
    NextPage,          // next page: the pad's page-up key
    PreviousPage,      // previous page: the pad's page-down key
    Pages,             // pages N: the page key's menu
    Icon,              // icon NAME: a tile of the icon library
    Tick,              // tick CAPTION: a box of the output map, not ticked before
    Untick,            // untick CAPTION
    Preset,            // preset NAME
    MoreModules,       // more modules
    FewerModules,      // fewer modules
    LowerLimit,        // lower current limit
    RaiseLimit,        // raise current limit
    CustomIcon,        // custom icon from picture FILE, square centred (X, Y), side S
    SelectCustomIcon,  // select custom icon N
    RemoveCustomIcon,  // remove custom icon N: its tile, then Remove
    New,               // New (OK to the question, if asked)
    Load,              // load FILE (OK to the question, if asked)
    Save,              // save: Ctrl+S on a document that has a file
    SaveAs,            // save as NAME: SAVE AS, NAME typed
    RunClock,          // run clock: Try it's Run
    PauseClock,        // pause clock: Try it's Pause
    TryPress,          // press key N: a key of Try it's keypad pressed and let go
    TryHold,           // hold key N: pressed and held
    TryRelease,        // release key N: a held key let go
    TimePasses,        // time passes N ms: the clock the runners keep for Try it moves on
    Ignition,          // ignition on / ignition off: Try it's switch
    Type,              // type LABEL: TEXT: a field of the output's wiring, TEXT typed, Enter
    Clear,             // clear LABEL: that field emptied, Enter
    Check,             // check LABEL: a box of the output's wiring, not checked before
    Uncheck,           // uncheck LABEL
};

// The verb as the reference file writes it, e.g. "list-next".
const char* VerbKey(Verb verb);

struct Action {
    Verb verb = Verb::Undo;
    std::string name;   // the caption, label, key, icon, preset, file or save name
    std::string entry;  // the list entry chosen, the text typed
    int number = 0;     // the button, page count, custom icon or key (from 1), or milliseconds
    int x = 0, y = 0, side = 0;  // the crop square, in the preview's units
};

// A value every runner must see after a step: "expect FIELD: VALUE".
struct Expectation {
    int line = 0;
    std::string field;
    std::string value;
};

struct Step {
    int line = 0;
    std::string text;  // as written, "×N" included
    Action action;
    int repeat = 1;
    std::vector<Expectation> expectations;
};

struct Scenario {
    int line = 0;
    std::string name;
    std::vector<Expectation> atStart;  // expectations before the first step
    std::vector<Step> steps;
};

struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the table; a line it cannot read throws TableError naming the line.
std::vector<Scenario> ReadScenarios(const std::string& text);
std::vector<Scenario> LoadScenarios(const std::filesystem::path& path);

// Reads one step's words ("list Function: next entry"); throws TableError without a line.
Action ParseAction(const std::string& words);

// A name fit for a test's name: letters and digits, the rest as "_".
std::string TestName(int index, const std::string& scenarioName);

}  // namespace vnk::scenarios
