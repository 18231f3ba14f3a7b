#pragma once

#include <string>
#include <string_view>

#include "change.h"

namespace vnk::editor {

// What a screen reader is told after an undo or a redo: "Undone: current limit", "Redone: output
// settings"; "Undone" alone for a step without a part of its own, "" when nothing was undone.
std::string HistoryAnnouncement(const Change& change, bool redo);

// What it is told once a save is written: "Saved NAME.vnk".
std::string SavedAnnouncement(std::string_view fileName);

}  // namespace vnk::editor
