#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vnk::editor {

// What the editor opens of the files picked or dropped together: one configuration, and with it
// its wiring plan (NAME.wiring.json beside NAME.vnk) when that comes too.
struct OpenedFiles {
    int configuration = -1;   // the index of the configuration's file; -1 when refused
    int plan = -1;            // the index of its plan's file, or -1
    std::string refusal;      // the message when the files are refused; "" when taken
    std::string refusedName;  // the file the message is about, when it is about one
};

// The choice among `names` (files given at once: `dropped` on the page, or chosen in a picker).
// Nothing is refused when nothing was given.
OpenedFiles ChooseOpenedFiles(const std::vector<std::string>& names, bool dropped);

// The plan file's name for a configuration's: "boat.wiring.json" for "boat.vnk".
std::string PlanFileNameFor(std::string_view configurationName);

}  // namespace vnk::editor
