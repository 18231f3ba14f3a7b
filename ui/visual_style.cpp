#include "visual_style.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyleFactory>

#include "window_resources.h"

namespace {

QPalette DarkPalette() {
    QPalette palette;
    const QColor window(32, 32, 32), base(20, 20, 20), text(230, 230, 230), red(237, 28, 36);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, QColor(40, 40, 40));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(48, 48, 48));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, red);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, red);
    palette.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    return palette;
}

}  // namespace

bool ActivateStyle(QApplication& application, const QString& name,
                   const std::function<void(const QString& message)>& report) {
    LoadWindowResources();
    QFile sheet(QStringLiteral(":/styles/%1.qss").arg(name));
    if (!sheet.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("Style '%1' not found").arg(name));
        return false;
    }
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    application.setPalette(DarkPalette());
    application.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}
