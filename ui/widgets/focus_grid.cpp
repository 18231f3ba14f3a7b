#include "focus_grid.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

#include "step_key.h"

FocusGrid::FocusGrid(int columns, QObject* parent) : QObject(parent), columns_(columns) {}

void FocusGrid::setCells(const QList<QWidget*>& cells) {
    for (const QPointer<QWidget>& cell : cells_)
        if (cell) cell->removeEventFilter(this);
    cells_.clear();
    for (QWidget* cell : cells) {
        cells_.append(cell);
        cell->installEventFilter(this);
    }
    if (!cells_.contains(tabStop_)) tabStop_ = cells_.isEmpty() ? nullptr : cells_.first().get();
    ShowTabStop();
}

void FocusGrid::append(QWidget* cell) {
    cells_.append(cell);
    cell->installEventFilter(this);
    if (!tabStop_) tabStop_ = cell;
    ShowTabStop();
}

void FocusGrid::remove(QWidget* cell) {
    const qsizetype at = cells_.indexOf(cell);
    if (at < 0) return;
    cell->removeEventFilter(this);
    cells_.removeAt(at);
    if (tabStop_ == cell)
        tabStop_ = cells_.isEmpty() ? nullptr : cells_.at(std::min(at, cells_.size() - 1)).get();
    ShowTabStop();
}

void FocusGrid::setTabStop(QWidget* cell) {
    if (!cells_.contains(cell)) return;
    tabStop_ = cell;
    ShowTabStop();
}

void FocusGrid::ShowTabStop() {
    for (const QPointer<QWidget>& cell : cells_)
        if (cell) cell->setFocusPolicy(cell == tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

int FocusGrid::FlowColumns() const {
    int columns = 0;
    for (const QPointer<QWidget>& cell : cells_) {
        if (!cell || cell->y() != cells_.front()->y()) break;
        ++columns;
    }
    return columns;
}

int FocusGrid::Target(int key, int at) const {
    const std::optional<vnk::editor::StepKey> step = StepKeyOf(key);
    if (!step) return -1;
    const bool flowing = columns_ == kFlowing;
    return vnk::editor::GridStep(*step, at, static_cast<int>(cells_.size()),
                                 flowing ? FlowColumns() : columns_, flowing);
}

bool FocusGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* cell = static_cast<QWidget*>(watched);
        if (cell != tabStop_) setTabStop(cell);
        emit cellFocused(cell);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        const int at = static_cast<int>(cells_.indexOf(static_cast<QWidget*>(watched)));
        const int target = at < 0 ? -1 : Target(key->key(), at);
        if (target < 0) return false;
        QWidget* cell = cells_.at(target);
        // A hidden cell cannot take the focus; it stays where it is.
        if (cell && cell->isVisible()) {
            setTabStop(cell);
            cell->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
