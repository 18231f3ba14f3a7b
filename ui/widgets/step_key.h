#pragma once

#include <optional>

#include <Qt>

#include "key_steps.h"

// The core's name for a key that moves something a step; nothing for other keys.
inline std::optional<vnk::editor::StepKey> StepKeyOf(int key) {
    using vnk::editor::StepKey;
    switch (key) {
        case Qt::Key_Left:
            return StepKey::Left;
        case Qt::Key_Right:
            return StepKey::Right;
        case Qt::Key_Up:
            return StepKey::Up;
        case Qt::Key_Down:
            return StepKey::Down;
        case Qt::Key_Home:
            return StepKey::Home;
        case Qt::Key_End:
            return StepKey::End;
        default:
            return std::nullopt;
    }
}
