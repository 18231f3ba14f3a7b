// Where the keyboard is must show: around the focused control, pixels that change by 3:1 or more
// over at least the area of a 2-pixel line around it, on every kind of control and background.
#include <QAbstractItemView>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <cmath>

#include "focus_ring.h"
#include "window_fixture.h"

namespace {

double Luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels of `area` that differ by at least 3:1 between the two pictures.
int ContrastingPixels(const QImage& before, const QImage& after, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0) ++count;
    return count;
}

class FocusRingTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QImage Picture() { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The control's place in the window, and the area a 2-pixel line around it covers.
    QRect Place(QWidget* control, const QRect& part) {
        return QRect(control->mapTo(window.get(), part.topLeft()), part.size());
    }
    static int TwoPixelPerimeter(const QRect& area) {
        return 2 * (2 * area.width() + 2 * area.height()) - 16;
    }
    void ExpectRingAround(QWidget* control, const QRect& part, const QImage& before) {
        const QImage after = Picture();
        const QRect place = Place(control, part);
        const QRect around = place
                                 .adjusted(-FocusRing::kWidth, -FocusRing::kWidth,
                                           FocusRing::kWidth, FocusRing::kWidth)
                                 .intersected(window->rect());
        EXPECT_GE(ContrastingPixels(before, after, around), TwoPixelPerimeter(place))
            << control->objectName().toStdString();
    }
};

TEST_F(FocusRingTest, EveryKindOfControlShowsItsFocus) {
    const struct {
        const char* tab;
        const char* control;
    } cases[] = {
        {"tabSheetOptions", "btnNew"},                 // a picture button on black
        {"tabSheetOptions", "btnUtvCurrent"},          // a preset on the grey panel
        {"tabSheetOptions", "btnLowerCurrentLimit"},   // a step button on grey
        {"tabSheetHighCurrent", "imgOutput1"},         // a tile
        {"tabSheetHighCurrent", "cbPowerStateHC"},     // a list on grey
        {"tabSheetHighCurrent", "lblFunction"},        // a "?"
        {"tabSheet15BtnCtrlr", "imgBtn1"},             // a pad key
        {"tabSheet15BtnCtrlr", "libraryTile1"},        // an icon of the library
        {"tabSheet15BtnCtrlr", "cbBtnMap1"},           // a check box
        {"tabSheetCustomIcons", "PaintBox1"},          // the picture preview
        {"tabSheetCustomIcons", "cbAutoGenOffImage"},  // a check box on black
        {"tabSheetTryIt", "btnTryKey1"},               // a key held, not clicked
        {"tabSheetTryIt", "btnRunPause"},              // the clock's button
        {"tabSheetTryIt", "sbLoad0"},                  // a load in the outputs' table
        {"tabSheetTryIt", "lbLog"},                    // the log
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        ShowTab(c.tab);
        window->setFocus(Qt::OtherFocusReason);
        QWidget* control = Find(c.control);
        const QImage before = Picture();
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        ExpectRingAround(control, control->rect(), before);
    }
}

TEST_F(FocusRingTest, TheTabBarShowsItsFocusAfterCtrlTab) {
    QTabBar* tabs = Find<QTabWidget>("PageControl1")->tabBar();
    Find("btnNew")->setFocus(Qt::TabFocusReason);
    // Ctrl+Tab leaves the focus on the next page: it shows there.
    Press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_TRUE(Outputs()->isAncestorOf(focus));
    EXPECT_EQ(window->findChild<FocusRing*>()->target(), focus);

    const QImage before = Picture();
    tabs->setFocus(Qt::BacktabFocusReason);
    ExpectRingAround(tabs, tabs->tabRect(tabs->currentIndex()), before);
    // Turning the tab moves the mark with it.
    const QImage turned = Picture();
    Press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    ExpectRingAround(tabs, tabs->tabRect(tabs->currentIndex()), turned);
}

TEST_F(FocusRingTest, AClickShowsNoRingUntilAKeyIsPressed) {
    ShowTab("tabSheetHighCurrent");
    auto* ring = window->findChild<FocusRing*>();
    Click("imgOutput2");
    EXPECT_TRUE(Find("imgOutput2")->hasFocus());
    EXPECT_EQ(ring->target(), nullptr);
    QTest::keyClick(Find("imgOutput2"), Qt::Key_Right);
    EXPECT_EQ(ring->target(), Find("imgOutput3"));
}

TEST_F(FocusRingTest, TheOpenListsHighlightedEntryStandsOut) {
    ShowTab("tabSheetHighCurrent");
    auto* list = Find<QComboBox>("cbOutputFunctionHC");
    list->setFocus(Qt::TabFocusReason);
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Down);
    const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect highlighted = view->visualRect(view->model()->index(2, 0));
    const QRect plain = view->visualRect(view->model()->index(4, 0));
    // The background beside the text, at the entry's left edge.
    const QPoint inHighlight(highlighted.left() + 2, highlighted.center().y());
    const QPoint inPlain(plain.left() + 2, plain.center().y());
    EXPECT_GE(Contrast(shown.pixel(inHighlight), shown.pixel(inPlain)), 3.0);
    list->hidePopup();
}

}  // namespace
