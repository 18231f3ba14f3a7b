#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "change.h"
#include "icon_bitmap.h"
#include "system_configuration.h"
#include "wiring_plan.h"

namespace vnk::editor {

// The plain settings an edit leaves behind: a few hundred bytes, so a step stores them whole,
// before and after, and undo restores exactly, reorderings of priorities included. Custom icon
// pictures are kept by the steps that add and remove them.
struct Settings {
    SystemSettings system;
    ButtonPages buttonPages;
    std::uint8_t pageCount = 1;

    bool operator==(const Settings&) const = default;

    static Settings Of(const SystemConfiguration& configuration);
    void PutInto(SystemConfiguration& configuration) const;
};

// A custom icon added or removed by a step.
struct IconStep {
    bool added = true;
    int slot = 0;
    IconBitmap on;
    IconBitmap off;
};

// The wiring plan before and after a step that edits it. Only such steps carry it: a plan with
// its names is a few kilobytes.
struct PlanStep {
    wiring::WiringPlan before;
    wiring::WiringPlan after;
};

struct Step {
    Parts parts = 0;
    Place place;
    int mergeKey = -1;  // steps with the same key (not -1) one after another become one
    Settings before;
    Settings after;
    std::optional<IconStep> icon;
    std::optional<PlanStep> plan;
};

// The undo history: one step per edit; consecutive edits with the same merge key become one
// step, and one that comes back to where its run started leaves no step; the saved point
// splits runs, so an undo goes back to exactly what was saved.
class EditHistory {
  public:
    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < steps_.size(); }
    // Whether the configuration is as it was at the saved point.
    bool atSavedPoint() const { return savedIndex_ && *savedIndex_ == index_; }

    // Records a step already applied to the configuration.
    void push(Step step);

    // What undo or redo must put into the configuration.
    struct Applied {
        const Step* step = nullptr;
        bool forward = false;  // redo: `after` and the icon's addition
    };
    Applied undo();
    Applied redo();

    // Nothing to undo; the configuration as it is now is the saved one.
    void clear();
    // The point a save now in progress will record, and its recording once the file is written.
    std::size_t point() const { return index_; }
    void markSaved(std::size_t point);

  private:
    std::vector<Step> steps_;
    std::size_t index_ = 0;  // steps below it are done
    // The index at the last save, New or load; none once that state cannot be reached.
    std::optional<std::size_t> savedIndex_ = 0;
};

}  // namespace vnk::editor
