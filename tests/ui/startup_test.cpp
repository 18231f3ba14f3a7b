/*
 * Checks what the program puts on screen at its start: the visual style and the large background
 * pictures. The style tests call ActivateStyle on the running application and collect its reports
 * through a callback. The window test looks at the background labels before and after their tab is
 * first shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QStyle>

#include "visual_style.h"
#include "window_fixture.h"

namespace {

TEST(VisualStyle, MissingStyleIsReportedByNameAndThePlainLookStays) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // The style belongs to the whole application and other tests may have changed it, so the look
    // found here is the reference, not a fixed name.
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
    // Lightness runs from 0 for black to 255 for white, so a window colour below 60 is clearly
    // dark.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 60);
    EXPECT_FALSE(application->styleSheet().isEmpty());
}

class WindowStart : public WindowTest {};

// The start decodes only the large pictures on screen; the other pages' backgrounds come with
// their first showing.
TEST_F(WindowStart, HiddenPagesGetTheirBackgroundsWhenFirstShown) {
    EXPECT_EQ(Find<QLabel>("imgOptionsBackground")->pixmap().size(), QSize(612, 328));
    const struct {
        const char* tab;
        const char* background;
    } pages[] = {{"tabSheetHighCurrent", "imgOutputsBackground"},
                 {"tabSheet15BtnCtrlr", "imgPadBackground"},
                 {"tabSheetCustomIcons", "imgCustomIconsBackground"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.tab);
        // Checked right before this tab is shown and after the earlier ones were, so showing one
        // page must not load the next page's picture.
        EXPECT_TRUE(Find<QLabel>(page.background)->pixmap().isNull());
        ShowTab(page.tab);
        EXPECT_EQ(Find<QLabel>(page.background)->pixmap().size(), QSize(612, 328));
    }
}

}  // namespace
