#include "wheel_scroll.h"

#include <QScrollBar>
#include <QWidget>

void ScrollByWheel(QScrollBar* bar, int delta) {
    const int p = bar->value();
    if (delta > 0 && p > 0) {
        bar->setValue(p < 4 ? 0 : p - 3);
    } else if (delta < 0 && p < bar->maximum()) {
        bar->setValue(p + 3);
    }
}

bool IsUnderPointer(QWidget* widget, const QPoint& globalPosition) {
    return widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(globalPosition));
}
