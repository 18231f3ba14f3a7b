#pragma once

namespace vnk::editor {

// The keys that move something a step: the arrow keys, Home and End. Each face turns its own
// key codes into these and asks here how far they go, so both move alike.
enum class StepKey { Left, Right, Up, Down, Home, End };

// A grid of controls (the output tiles, the pad's keys, the icon libraries), cells in reading
// order: the cell a key moves the focus to from cell `at` of `count` in `columns` columns. Left
// and right run on across rows when `flowing`, else stop at the row's ends; up and down stop at
// the first and last row; Home and End go to the first and last cell.
int GridStep(StepKey key, int at, int count, int columns, bool flowing);

// The crop square of the icon editor: how far an arrow key moves it, Shift ten times as far.
// Home and End do not move it ({0, 0}).
struct SquareStep {
    int dx = 0;
    int dy = 0;
};
SquareStep CropSquareStep(StepKey key, bool shift);

}  // namespace vnk::editor
