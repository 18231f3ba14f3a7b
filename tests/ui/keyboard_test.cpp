// Every page edited with the keyboard alone: Tab and Shift+Tab between controls, the arrow keys
// inside the grids, Space or Enter to choose, Page Up and Page Down on the pad. Each test uses
// keys only, then reads back the file it saved.
#include <QAccessible>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "configuration_io.h"
#include "selection.h"
#include "window_fixture.h"

namespace {

class KeyboardAlone : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Keys go where the keyboard's focus is: an open menu, else the focused control.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        if (!target) target = window.get();
        QTest::keyClick(target, key, modifiers);
        // What a key shows (a new tile, say) shows before the next key, as between keystrokes.
        QCoreApplication::processEvents();
    }
    void Keys(Qt::Key key, int times) {
        for (int i = 0; i < times; ++i)
            Key(key);
    }
    static QString FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? SpokenName(focus) : QString();
    }
    // Presses Tab until the control of this name has the focus.
    void TabTo(const QString& name) {
        for (int i = 0; i < 200 && FocusName() != name; ++i)
            Key(Qt::Key_Tab);
        ASSERT_EQ(FocusName(), name);
    }
    // Ctrl+Shift+S, then reads the file back.
    vnk::SystemConfiguration SaveAndRead() {
        const auto path = dir / "keys.vnk";
        dialogs.fileAnswers = {QString::fromStdString(path.string())};
        Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        vnk::SystemConfiguration saved;
        EXPECT_EQ(vnk::LoadFromFile(saved, path).code, 0);
        return saved;
    }
};

TEST_F(KeyboardAlone, UnitsPage) {
    TabTo(QStringLiteral("On-Road"));
    Key(Qt::Key_Space);
    TabTo(QStringLiteral("Lower the current limit"));
    Key(Qt::Key_Space);
    TabTo(QStringLiteral("More switch modules"));
    Key(Qt::Key_Space);

    vnk::SystemConfiguration expected;
    expected.systemSettings.currentLimitStep = 3;
    expected.systemSettings.twoModules = 1;
    const vnk::SystemConfiguration saved = SaveAndRead();
    EXPECT_EQ(saved.systemSettings, expected.systemSettings);
    // The same bytes as the configuration made without the window.
    const auto reference = dir / "reference.vnk";
    ASSERT_EQ(vnk::SaveToFile(saved, reference).code, 0);
    EXPECT_EQ(vnk::testing::ReadBytes(dir / "keys.vnk"), vnk::testing::ReadBytes(reference));
}

TEST_F(KeyboardAlone, OutputsPage) {
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Find<QTabWidget>("PageControl1")->currentWidget(), Outputs());
    // The tiles are one stop: from High 1 two rows down is Low 3.
    TabTo(QStringLiteral("High 1"));
    Keys(Qt::Key_Down, 2);
    EXPECT_EQ(FocusName(), QStringLiteral("Low 3"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Outputs()->selectedOutputSlot(), 8u);
    TabTo(QStringLiteral("Function"));
    Key(Qt::Key_Down);
    // Tab comes round to the tiles at the one last used.
    TabTo(QStringLiteral("Low 3"));

    const vnk::SystemConfiguration saved = SaveAndRead();
    const vnk::SystemConfiguration fresh;
    const int low3 = vnk::editor::OutputAtSlot(0, 8);
    EXPECT_EQ(saved.systemSettings.outputs[low3].function, 1);
    for (int output = 0; output < 24; ++output) {
        if (output == low3) continue;
        EXPECT_EQ(saved.systemSettings.outputs[output], fresh.systemSettings.outputs[output])
            << output;
    }
}

TEST_F(KeyboardAlone, PadPage) {
    Key(Qt::Key_Tab, Qt::ControlModifier);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(Find<QTabWidget>("PageControl1")->currentWidget(), Pad());
    // Two pages from the page key's menu.
    TabTo(QStringLiteral("Page 1 of 1"));
    Key(Qt::Key_Space);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(Config().buttonPadSettings.pageCount, 2);
    // Page Up turns to the next page, as the pad's page-up key does.
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Pad()->currentPage(), 1u);
    EXPECT_EQ(FocusName(), QStringLiteral("Page 2 of 2"));
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Pad()->currentPage(), 0u);
    Key(Qt::Key_PageUp);

    TabTo(QStringLiteral("Button 1"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    EXPECT_EQ(Pad()->selectedButton(), 4u);
    // The library: the tenth icon is the fan.
    TabTo(QStringLiteral("Light Bar"));
    Keys(Qt::Key_Right, 9);
    EXPECT_EQ(FocusName(), QStringLiteral("Fan"));
    // Down goes to the tile below in the panel's columns, Up back again.
    QWidget* fan = QApplication::focusWidget();
    Key(Qt::Key_Down);
    QWidget* below = QApplication::focusWidget();
    EXPECT_EQ(below->x(), fan->x());
    EXPECT_GT(below->y(), fan->y());
    Key(Qt::Key_Up);
    EXPECT_EQ(FocusName(), QStringLiteral("Fan"));
    Key(Qt::Key_Space);
    TabTo(QStringLiteral("Low 3"));
    Key(Qt::Key_Space);

    const vnk::SystemConfiguration saved = SaveAndRead();
    const vnk::PadButton& button = saved.buttonPadSettings.buttonPages[1][4];
    EXPECT_EQ(saved.buttonPadSettings.pageCount, 2);
    EXPECT_EQ(button.icon, 10);
    for (int output = 0; output < 24; ++output)
        EXPECT_EQ(button.drivesOutput[output], output == vnk::editor::OutputAtSlot(0, 8) ? 1 : 0)
            << output;
    EXPECT_EQ(saved.buttonPadSettings.buttonPages[0],
              vnk::SystemConfiguration().buttonPadSettings.buttonPages[0]);
}

TEST_F(KeyboardAlone, CustomIconsPage) {
    // Back round from the first tab past the last, "Try it".
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Find<QTabWidget>("PageControl1")->currentWidget(), Icons());
    TabTo(QStringLiteral("Load picture"));
    dialogs.fileAnswers = {QStringLiteral(VNK_FIXTURE_DIR "/pictures/source.png")};
    Key(Qt::Key_Space);
    ASSERT_TRUE(Icons()->previewLoaded());
    // The square: twenty sizes smaller, then three steps left and ten up at once.
    TabTo(QStringLiteral("Picture preview"));
    Keys(Qt::Key_Plus, 21);
    Key(Qt::Key_Minus);
    EXPECT_EQ(Icons()->selectionSize(), CustomIconsPage::kPreviewSide - 20);
    const QPoint start = Icons()->selectionCentre();
    Keys(Qt::Key_Left, 3);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Icons()->selectionCentre().x(), start.x() - 3);
    EXPECT_EQ(Icons()->selectionCentre().y(), start.y() - 10);
    // Both pictures from the one square.
    TabTo(QStringLiteral("Auto Generate Off Image?"));
    Key(Qt::Key_Space);
    TabTo(QStringLiteral("Add"));
    Key(Qt::Key_Space);
    TabTo(QStringLiteral("Custom icon 1"));
    Key(Qt::Key_Space);
    EXPECT_EQ(Icons()->selectedCustomIcon(), 65);

    const vnk::SystemConfiguration saved = SaveAndRead();
    const vnk::IconSet& icons = saved.buttonPadSettings.icons;
    ASSERT_EQ(icons.CustomCount(), 1);
    EXPECT_EQ((*icons.customOn)[0], Icons()->customImageOn());
    EXPECT_EQ((*icons.customOff)[0], Icons()->customImageOff());
}

}  // namespace
