#include "flow_layout.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::setItemMargins(int horizontal, int vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

void FlowLayout::insertWidget(int index, QWidget* widget) {
    addChildWidget(widget);
    items_.insert(std::clamp<qsizetype>(index, 0, items_.size()), new QWidgetItem(widget));
    invalidate();
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QMargins FlowLayout::MarginsOf(const QLayoutItem* item) const {
    if (const QWidget* widget = item->widget()) {
        const QVariant margin = widget->property(kMarginProperty);
        if (margin.isValid()) {
            const int m = margin.toInt();
            return QMargins(m, m, m, m);
        }
    }
    return QMargins(horizontal_, vertical_, horizontal_, vertical_);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->sizeHint().grownBy(MarginsOf(item)));
    return size;
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool place) const {
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
        const QSize size = item->sizeHint();
        const QMargins m = MarginsOf(item);
        const int width = size.width() + m.left() + m.right();
        if (x + width > rect.right() + 1 && x > rect.x()) {
            x = rect.x();
            y += rowHeight;
            rowHeight = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x + m.left(), y + m.top()), size));
        x += width;
        rowHeight = std::max(rowHeight, size.height() + m.top() + m.bottom());
    }
    return y + rowHeight - rect.y();
}
