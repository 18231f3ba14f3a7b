#include "edit_history.h"

namespace vnk::editor {

Settings Settings::Of(const SystemConfiguration& configuration) {
    return {configuration.systemSettings, configuration.buttonPadSettings.buttonPages,
            configuration.buttonPadSettings.pageCount};
}

void Settings::PutInto(SystemConfiguration& configuration) const {
    configuration.systemSettings = system;
    configuration.buttonPadSettings.buttonPages = buttonPages;
    configuration.buttonPadSettings.pageCount = pageCount;
}

void EditHistory::push(Step step) {
    // A run of one setting is one step, but never across the saved point: undo after a save
    // must reach exactly what was saved.
    const bool merge = step.mergeKey >= 0 && index_ > 0 && index_ == steps_.size() &&
                       steps_[index_ - 1].mergeKey == step.mergeKey &&
                       !(savedIndex_ && *savedIndex_ == index_) && !step.icon &&
                       !steps_[index_ - 1].icon;
    if (merge) {
        Step& last = steps_[index_ - 1];
        last.after = step.after;
        if (step.plan && last.plan) last.plan->after = std::move(step.plan->after);
        if (last.after == last.before && (!last.plan || last.plan->after == last.plan->before)) {
            // Back where the run started: no step at all.
            steps_.pop_back();
            --index_;
            if (savedIndex_ && *savedIndex_ > index_) savedIndex_.reset();
        }
        return;
    }
    // A new step ends the steps that could have been redone; a save among them is unreachable.
    steps_.resize(index_);
    if (savedIndex_ && *savedIndex_ > index_) savedIndex_.reset();
    steps_.push_back(std::move(step));
    index_ = steps_.size();
}

EditHistory::Applied EditHistory::undo() {
    if (!canUndo()) return {};
    return {&steps_[--index_], false};
}

EditHistory::Applied EditHistory::redo() {
    if (!canRedo()) return {};
    return {&steps_[index_++], true};
}

void EditHistory::clear() {
    steps_.clear();
    index_ = 0;
    savedIndex_ = 0;
}

void EditHistory::markSaved(std::size_t point) {
    savedIndex_ = point <= steps_.size() ? std::optional<std::size_t>(point) : std::nullopt;
}

}  // namespace vnk::editor
