#include "hold_key.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

namespace {

bool IsPressKey(const QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                     event->key() == Qt::Key_Enter);
}

}  // namespace

HoldKey::HoldKey(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void HoldKey::setFace(const QImage& face) {
    face_ = face;
    update();
}

void HoldKey::setLit(bool lit) {
    if (lit_ == lit) return;
    lit_ = lit;
    update();
}

void HoldKey::Hold(Holding by, int key) {
    if (holding_ != Holding::None) return;
    holding_ = by;
    holdingKey_ = key;
    emit pressed();
}

void HoldKey::LetGo() {
    if (holding_ == Holding::None) return;
    holding_ = Holding::None;
    holdingKey_ = 0;
    emit released();
}

bool HoldKey::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
            event->accept();
            Hold(Holding::Touch);
            return true;
        case QEvent::TouchUpdate:
            event->accept();
            return true;
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            event->accept();
            if (holding_ == Holding::Touch) LetGo();
            return true;
        default:
            return QAbstractButton::event(event);
    }
}

void HoldKey::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    Hold(Holding::Mouse);
}

void HoldKey::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Wherever the pointer went meanwhile: the hold ends when the button comes up.
    if (holding_ == Holding::Mouse) LetGo();
}

void HoldKey::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void HoldKey::keyPressEvent(QKeyEvent* event) {
    if (!IsPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) Hold(Holding::Key, event->key());
}

void HoldKey::keyReleaseEvent(QKeyEvent* event) {
    if (!IsPressKey(event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat() && holding_ == Holding::Key && event->key() == holdingKey_) LetGo();
}

void HoldKey::focusOutEvent(QFocusEvent* event) {
    if (holding_ == Holding::Key) LetGo();
    QAbstractButton::focusOutEvent(event);
}

void HoldKey::hideEvent(QHideEvent* event) {
    LetGo();
    QAbstractButton::hideEvent(event);
}

void HoldKey::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = rect();
    if (!face_.isNull()) painter.drawImage(area, face_);
    if (isDown()) painter.fillRect(area, QColor(0, 0, 0, 110));
    if (lit_) {
        // A rim the colour of a lit key's backlight, inside the face.
        painter.setPen(QPen(QColor(255, 190, 40), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(area).adjusted(1, 1, -1, -1), 6, 6);
    }
}
