#include "paint_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
}

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (onPaint) onPaint(painter);
}

void PaintBox::keyPressEvent(QKeyEvent* event) {
    if (onKey && onKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->position().toPoint());
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    emit mouseMove(position);
    // While a button is held the moves keep coming from outside; the first one beyond the border
    // counts as the pointer leaving.
    if (!rect().contains(position)) emit mouseLeave();
}

void PaintBox::mouseReleaseEvent(QMouseEvent*) {
    emit mouseUp();
}

void PaintBox::leaveEvent(QEvent*) {
    emit mouseLeave();
}
