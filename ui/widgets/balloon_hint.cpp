#include "balloon_hint.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "focus_ring.h"

namespace {
constexpr int kTail = 10;
constexpr int kPadding = 8;
}  // namespace

BalloonHint::BalloonHint(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    closer_.setSingleShot(true);
    connect(&closer_, &QTimer::timeout, this, &BalloonHint::TimeUp);
}

QStringList BalloonHint::Lines() const {
    QStringList lines = description_.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void BalloonHint::showHint(QWidget* control) {
    anchor_ = control;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold), textMetrics(font());
    int width = titleMetrics.horizontalAdvance(title_);
    const QStringList lines = Lines();
    for (const QString& line : lines)
        width = std::max(width, textMetrics.horizontalAdvance(line));
    const int height = titleMetrics.height() + 4 + textMetrics.height() * lines.size();
    resize(width + 2 * kPadding + 2, height + 2 * kPadding + kTail + 2);

    // The tail's tip touches the middle of the control's bottom edge.
    const QPoint tip = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
    QPoint corner(tip.x() - 2 * kTail, tip.y());
    if (const QScreen* screen = control->screen()) {
        const QRect area = screen->availableGeometry();
        corner.setX(std::clamp(corner.x(), area.left(),
                               std::max(area.left(), area.right() - this->width())));
    }
    move(corner);
    update();
    show();
    raise();
    closer_.start(hideAfter_);
    // Escape reaches the focused control, never this window, which takes no focus.
    qApp->installEventFilter(this);
}

void BalloonHint::hideHint() {
    closer_.stop();
    qApp->removeEventFilter(this);
    hide();
}

// A click also focuses the control, but shows no focus ring: only the keyboard's focus holds.
bool BalloonHint::Held() const {
    if (frameGeometry().contains(QCursor::pos())) return true;
    if (!anchor_) return false;
    const FocusRing* ring = anchor_->window()->findChild<FocusRing*>();
    return ring && ring->target() == anchor_;
}

void BalloonHint::TimeUp() {
    if (isVisible() && Held())
        closer_.start(kHeldCheckMs);
    else
        hideHint();
}

bool BalloonHint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isVisible() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hideHint();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int BalloonHint::remainingTime() const {
    return closer_.isActive() ? closer_.remainingTime() : -1;
}

void BalloonHint::mousePressEvent(QMouseEvent*) {
    hideHint();
}

void BalloonHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(0.5, kTail + 0.5, width() - 1.0, height() - kTail - 1.0);
    const qreal tipX =
        anchor_ ? anchor_->mapToGlobal(QPoint(anchor_->width() / 2, 0)).x() - x() : 2 * kTail;
    QPainterPath path;
    path.addRoundedRect(body, 6, 6);
    QPainterPath tail;
    tail.moveTo(tipX - kTail / 2.0, body.top() + 1);
    tail.lineTo(tipX, 0.5);
    tail.lineTo(tipX + kTail / 2.0, body.top() + 1);
    tail.closeSubpath();
    path = path.united(tail);
    painter.setPen(QPen(QColor(237, 28, 36), 1));
    painter.setBrush(QColor(40, 40, 40));
    painter.drawPath(path);

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    const QFontMetrics titleMetrics(bold), textMetrics(font());
    int y = kTail + kPadding;
    painter.drawText(QRect(kPadding, y, width(), titleMetrics.height()), Qt::AlignLeft, title_);
    y += titleMetrics.height() + 4;
    painter.setFont(font());
    painter.setPen(QColor(220, 220, 220));
    for (const QString& line : Lines()) {
        painter.drawText(QRect(kPadding, y, width(), textMetrics.height()), Qt::AlignLeft, line);
        y += textMetrics.height();
    }
}
