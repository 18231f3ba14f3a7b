#include "announcements.h"

#include <array>
#include <utility>

namespace vnk::editor {

namespace {

// A step that changes several parts is named by the one the user changed: a module count or a
// page count takes outputs and buttons with it, so those come first.
constexpr std::array<std::pair<Part, std::string_view>, 7> kPartWords = {{
    {kModuleCount, "number of switch modules"},
    {kPadPageCount, "number of button pages"},
    {kCustomIcons, "custom icons"},
    {kCurrentLimit, "current limit"},
    {kButtonIcons, "button icon"},
    {kButtonOutputs, "outputs of the button"},
    {kOutputs, "output settings"},
}};

}  // namespace

std::string HistoryAnnouncement(const Change& change, bool redo) {
    if (!change.revisited) return {};
    std::string said(redo ? "Redone" : "Undone");
    for (const auto& [part, words] : kPartWords) {
        if (change.parts & part) {
            said.append(": ").append(words);
            break;
        }
    }
    return said;
}

std::string SavedAnnouncement(std::string_view fileName) {
    return std::string("Saved ").append(fileName);
}

}  // namespace vnk::editor
