#include "focus_ring.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QTabBar>

const QColor FocusRing::kRingColour(255, 255, 255);
const QColor FocusRing::kRimColour(0, 0, 0);

FocusRing::FocusRing(QWidget* window) : QWidget(window), window_(window) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    QApplication::instance()->installEventFilter(this);
}

bool FocusRing::InWindow(const QWidget* widget) const {
    return widget && widget != this && widget->window() == window_;
}

void FocusRing::Follow(QWidget* target) {
    if (tabBar_) tabBar_->disconnect(this);
    target_ = target;
    tabBar_ = qobject_cast<QTabBar*>(target);
    // The tab bar's mark is on its current tab, which Ctrl+Tab turns without moving the focus.
    if (tabBar_) connect(tabBar_, &QTabBar::currentChanged, this, &FocusRing::Place);
    Place();
}

void FocusRing::Place() {
    QWidget* holder = target_ ? target_->parentWidget() : nullptr;
    if (!target_ || !holder || !keyboard_ || !target_->isVisible() || !target_->hasFocus()) {
        hide();
        return;
    }
    QRect area = target_->geometry();
    if (tabBar_ && tabBar_->currentIndex() >= 0) {
        const QRect tab = tabBar_->tabRect(tabBar_->currentIndex());
        area = QRect(target_->mapTo(holder, tab.topLeft()), tab.size());
    }
    area = area.adjusted(-kWidth, -kWidth, kWidth, kWidth).intersected(holder->rect());
    if (parentWidget() != holder) setParent(holder);
    setGeometry(area);
    raise();
    show();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!InWindow(widget) || !widget->hasFocus()) break;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A popup closing or the window coming back keeps what showed before.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                keyboard_ = reason != Qt::MouseFocusReason;
            Follow(widget);
            break;
        }
        case QEvent::FocusOut:
            if (watched == target_)
                QMetaObject::invokeMethod(this, &FocusRing::Place, Qt::QueuedConnection);
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            if (!keyboard_ && InWindow(qobject_cast<QWidget*>(watched))) {
                keyboard_ = true;
                Place();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched == target_) Place();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Where the window's edge cuts the ring off, the ring runs over the control's edge instead.
    const auto frame = [&painter](const QRect& outer, int thickness, const QColor& colour) {
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), thickness), colour);
        painter.fillRect(
            QRect(outer.left(), outer.bottom() - thickness + 1, outer.width(), thickness), colour);
        painter.fillRect(QRect(outer.left(), outer.top(), thickness, outer.height()), colour);
        painter.fillRect(
            QRect(outer.right() - thickness + 1, outer.top(), thickness, outer.height()), colour);
    };
    frame(rect(), 1, kRimColour);
    frame(rect().adjusted(1, 1, -1, -1), 2, kRingColour);
    frame(rect().adjusted(3, 3, -3, -3), 1, kRimColour);
}
