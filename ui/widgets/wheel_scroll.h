#pragma once

class QPoint;
class QScrollBar;
class QWidget;

// One wheel event is one step of three pixels, whatever its size.
void ScrollByWheel(QScrollBar* bar, int delta);
// Whether `widget` is shown and the pointer at `globalPosition` is over it.
bool IsUnderPointer(QWidget* widget, const QPoint& globalPosition);
