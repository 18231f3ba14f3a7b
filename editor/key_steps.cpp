#include "key_steps.h"

#include <algorithm>

#include "icon_editor.h"

namespace vnk::editor {

int GridStep(StepKey key, int at, int count, int columns, bool flowing) {
    columns = std::max(1, columns);
    const int column = at % columns;
    switch (key) {
        case StepKey::Left:
            if (flowing) return std::max(0, at - 1);
            return column > 0 ? at - 1 : at;
        case StepKey::Right:
            if (flowing) return std::min(count - 1, at + 1);
            return column < columns - 1 && at + 1 < count ? at + 1 : at;
        case StepKey::Up:
            return at - columns >= 0 ? at - columns : at;
        case StepKey::Down:
            return at + columns < count ? at + columns : at;
        case StepKey::Home:
            return 0;
        case StepKey::End:
            return count - 1;
    }
    return at;
}

SquareStep CropSquareStep(StepKey key, bool shift) {
    const int step = shift ? IconEditor::kShiftKeyStep : IconEditor::kKeyStep;
    switch (key) {
        case StepKey::Left:
            return {-step, 0};
        case StepKey::Right:
            return {step, 0};
        case StepKey::Up:
            return {0, -step};
        case StepKey::Down:
            return {0, step};
        case StepKey::Home:
        case StepKey::End:
            break;
    }
    return {};
}

}  // namespace vnk::editor
