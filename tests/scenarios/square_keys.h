#pragma once

#include "icon_editor.h"
#include "scenario_table.h"

namespace vnk::scenarios {

// The keys that make the crop square of a "custom icon from picture" step, pressed on the
// focused preview: "+" to zoom in from the whole preview to the side asked for, then the arrow
// keys (Shift+arrow for ten at once) from the middle, where a new picture's square starts, to
// the centre asked for. Every runner presses the same keys.
struct SquareKeys {
    int zoomIns = 0;
    int right = 0;  // negative: left
    int down = 0;   // negative: up
};

inline SquareKeys KeysForSquare(const Action& action) {
    constexpr int kMiddle = editor::IconEditor::kPreviewSide / 2;
    return {editor::IconEditor::kPreviewSide - action.side, action.x - kMiddle, action.y - kMiddle};
}

}  // namespace vnk::scenarios
