#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QStyle>

#include "visual_style.h"

namespace {

TEST(VisualStyle, MissingStyleIsReportedByNameAndThePlainLookStays) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    const QString styleBefore = application->style()->name();
    const QString sheetBefore = application->styleSheet();
    QStringList reports;
    EXPECT_FALSE(ActivateStyle(*application, QStringLiteral("NoSuchStyle"),
                               [&](const QString& message) { reports << message; }));
    EXPECT_EQ(reports, QStringList{QStringLiteral("Style 'NoSuchStyle' not found")});
    EXPECT_EQ(application->style()->name(), styleBefore);
    EXPECT_EQ(application->styleSheet(), sheetBefore);
}

TEST(VisualStyle, CarbonModIsADarkStyleTheProgramCarries) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    QStringList reports;
    EXPECT_TRUE(ActivateStyle(*application, QStringLiteral("CarbonMod"),
                              [&](const QString& message) { reports << message; }));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 60);
    EXPECT_FALSE(application->styleSheet().isEmpty());
}

}  // namespace
