#include "picture_button.h"

#include <QPainter>

#include "image_list.h"

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Reachable with Tab and pressed with Space, like any button.
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::setPictures(const ImageList* list, int normal, int pressed) {
    list_ = list;
    normal_ = normal;
    pressed_ = pressed;
    update();
}

QSize PictureButton::sizeHint() const {
    return size();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (list_) {
        const QPixmap& picture = list_->at(isDown() ? pressed_ : normal_, devicePixelRatio());
        if (!picture.isNull()) {
            const QSize size = picture.deviceIndependentSize().toSize();
            const QPoint corner((width() - size.width()) / 2, (height() - size.height()) / 2);
            painter.drawPixmap(corner, picture);
        }
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        painter.setFont(font());
        painter.drawText(rect().translated(0, isDown() ? 1 : 0), Qt::AlignCenter | Qt::TextWordWrap,
                         text());
    }
}
