#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "system_configuration.h"

namespace vnk {

// What the installer's sheet says, decided without Qt: the desktop draws it with Qt Gui and the
// browser prints it from the page, and both must say the same words. How it is laid out is up to
// each of them.

// The name the heading gives a configuration never saved.
inline constexpr std::string_view kNewSheetName = "New configuration";

// "1–3, 5" for 1, 2, 3 and 5: a run of three or more numbers is joined by an en dash.
std::string NumberRuns(const std::vector<int>& numbers);

// The outputs in use a button drives, short enough to sit under it: "High 1–3, 5, Low 4";
// empty when it drives none.
std::string DrivenOutputsUnderButton(const PadButton& button, bool twoModules);

// The buttons of the pages drawn that drive `output`: "page 1: 1, 6; page 3: 12", or "—".
std::string DrivingButtons(const ButtonPadSettings& pad, int output);

// The pages drawn: those in use, and page 1 of a file that claims none.
int SheetPagesDrawn(const ButtonPadSettings& pad);

// The outputs in use in the table's order: module 1's high outputs, its low ones, then module 2's.
std::vector<int> SheetOutputs(bool twoModules);

struct SheetCell {
    std::string text;
    bool greyed = false;  // a setting the editor greys out for this output
};

struct SheetKey {
    int icon = 0;         // the number the button stores; its on picture is shown
    std::string outputs;  // what stands under the key: DrivenOutputsUnderButton, or "—"
};

struct SheetPage {
    std::string pageKey;         // the label of the page key: "Page 2 of 5"
    std::vector<SheetKey> keys;  // the twelve buttons, row by row
};

// The wiring plan's table, on a page of its own: what each output powers, its cable and fuse.
// Empty (no rows) where there is no plan, and the sheet is then as it always was.
struct SheetWiring {
    std::string caption;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;  // the outputs in use, then the feeds
    int feedsStart = 0;                          // the row of the first feed
    int moduleBreak = 0;                         // the row where the second module starts, or 0
    std::vector<std::string> warnings;           // the loads set beside the limit, keys that shed
    std::vector<std::string> notes;              // what the figures are
};

struct SheetContent {
    std::string heading;     // above the file's name
    std::string systemLine;  // modules, current limit, pages, custom icons
    std::string padCaption;
    std::vector<SheetPage> pages;
    std::string outputsCaption;
    std::vector<std::string> columns;
    std::vector<int> outputs;                  // the table's rows by output index
    std::vector<std::vector<SheetCell>> rows;  // one cell a column
    int moduleBreak = 0;                       // the row where the second module starts, or 0
    std::string footnote;
    SheetWiring wiring;
};

SheetContent DescribeSheet(const SystemConfiguration& configuration);

}  // namespace vnk
