#include "pixel_font.h"

#include <QFont>
#include <QWidget>

void SetPixelFont(QWidget* widget, const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    widget->setFont(font);
}
