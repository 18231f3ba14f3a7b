// What a screen reader hears: every control a user can act on has a name that says what it is
// (the browser edition's names), choices say which one is chosen, and a tool can press them.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>

#include "clickable_label.h"
#include "setting_names.h"
#include "test_support.h"
#include "window_fixture.h"

namespace {

// Helpers over the window fixture that look at a control through Qt's accessibility interface
// rather than through the widget. Controls are named by their object names, and the results are
// read from the live window, so they follow the clicks made just before.
class Accessibility : public WindowTest {
  protected:
    // A missing interface is recorded as a failure but still returned as null. A caller that goes
    // on to use the result must check it itself, as the tests do with ASSERT_NE where they walk
    // many widgets or press one.
    QAccessibleInterface* Interface(QObject* object) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(face, nullptr) << object->objectName().toStdString();
        return face;
    }
    QString Name(const char* control) { return SpokenName(Find(control)); }
    QAccessible::State State(const char* control) { return Interface(Find(control))->state(); }
    // The tabs in turn, each with the controls on it a user can reach or click.
    template <typename Visit>
    void ForEveryControl(Visit visit) {
        // Each tab is brought to the front in turn because isVisible() is false for a widget on a
        // page that is not current. Without the switch, the walk would skip the controls of the
        // other tabs.
        auto* pages = Find<QTabWidget>("PageControl1");
        for (int tab = 0; tab < pages->count(); ++tab) {
            pages->setCurrentIndex(tab);
            for (QWidget* widget : pages->widget(tab)->findChildren<QWidget*>()) {
                if (!widget->isVisible()) continue;
                // A bit test: the policies that include the Tab key share this bit, so strong
                // focus counts too, while a widget that takes focus by click alone does not.
                const bool reachable = widget->focusPolicy() & Qt::TabFocus;
                const bool clickable = qobject_cast<QAbstractButton*>(widget) ||
                                       qobject_cast<QComboBox*>(widget) ||
                                       qobject_cast<ClickableLabel*>(widget);
                // One visit per widget, even when it is both reachable and clickable. A clickable
                // control outside the Tab order is visited as well, so that the test can find it
                // lacking.
                if (reachable || clickable) visit(widget);
            }
        }
    }
};

TEST_F(Accessibility, EveryControlHasANameThatSaysWhatItIs) {
    // A custom icon, so that the collection's tiles are among the controls.
    vnk::SystemConfiguration configuration;
    // One pair adds a 65th tile to the library and one tile to the collection; the lower bound on
    // the count below includes both.
    vnk::testing::AddCustomIcon(configuration, vnk::testing::DrawnIcon(1),
                                vnk::testing::DrawnIcon(2));
    LoadThroughWindow(configuration);
    int controls = 0;
    ForEveryControl([&](QWidget* widget) {
        SCOPED_TRACE(widget->objectName().toStdString());
        ++controls;
        QAccessibleInterface* face = Interface(widget);
        // Inside the lambda an ASSERT returns from this visit alone: the walk goes on with the
        // next widget, and the lines below can use the interface without a null check.
        ASSERT_NE(face, nullptr);
        const QString name = SpokenName(widget);
        EXPECT_FALSE(name.trimmed().isEmpty());
        // Signs are no names.
        EXPECT_FALSE(name == QStringLiteral("?") || name == QStringLiteral("+") ||
                     name == QStringLiteral("-"))
            << name.toStdString();
        // A list is named by its label, not by the value it shows.
        if (auto* list = qobject_cast<QComboBox*>(widget); list && list->currentIndex() >= 0) {
            // A list with nothing chosen has index -1 and no text to compare, so the condition
            // above leaves it out.
            EXPECT_NE(name, list->currentText());
        }
        // Something to act on, not a picture or a piece of text.
        EXPECT_NE(face->role(), QAccessible::Graphic);
        EXPECT_NE(face->role(), QAccessible::StaticText);
        EXPECT_TRUE(face->state().focusable);
    });
    // 4 tabs: 5 + 4 + 3 on the first; 12 tiles, 2 arrows, 6 lists and 6 "?"; 12 keys, 3 page
    // keys, 12 boxes, 2 module buttons and 65 icons; 6 of the editor, 2 pictures, 1 box, 1 tile.
    EXPECT_GE(controls, 12 + 26 + 94 + 10);

    // Tabs are not widgets, so the walk above cannot meet them. They are read as children of the
    // tab bar's own interface, matched by index.
    auto* tabs = Find<QTabWidget>("PageControl1")->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_EQ(Interface(tabs)->child(tab)->text(QAccessible::Name), tabs->tabText(tab));
}

TEST_F(Accessibility, TheControlsHaveTheBrowserEditionsNames) {
    vnk::SystemConfiguration configuration;
    // Three pairs take the numbers 65 to 67 after the 64 built-in icons, which is why
    // libraryTile67 below is "Custom icon 3".
    for (int i = 0; i < 3; ++i)
        vnk::testing::AddCustomIcon(configuration, vnk::testing::DrawnIcon(i),
                                    vnk::testing::DrawnIcon(i + 3));
    LoadThroughWindow(configuration);
    // Pairs of object name and spoken name. The twelve outputs of a module count High 1 to High 6
    // first and then Low 1 to Low 6, so imgOutput9 is Low 3 (9 - 6).
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"btnNew", "NEW"},
        {"btnLoad", "LOAD"},
        {"btnSaveAs", "SAVE AS"},
        {"btnSheet", "SHEET"},
        {"btnQuit", "QUIT"},
        {"btnLessSwitchers", "Fewer switch modules"},
        {"btnMoreSwitchers", "More switch modules"},
        {"btnLowerCurrentLimit", "Lower the current limit"},
        {"btnIncreaseCurrentLimit", "Raise the current limit"},
        {"btnUtvCurrent", "UTV"},
        {"btnBoatCurrent", "Boat"},
        {"btnOnRoadCurrent", "On-Road"},
        {"imgOutput1", "High 1"},
        {"imgOutput3", "High 3"},
        {"imgOutput9", "Low 3"},
        {"imgUpArrow", "Previous switch module"},
        {"Image13", "Next switch module"},
        {"cbPowerStateHC", "Power State"},
        {"cbOutputFunctionHC", "Function"},
        {"cbPriorityHC", "Priority"},
        {"cbOpenCircuitTestHC", "Open Circuit Test"},
        {"cbTimeoutHC", "Timeout"},
        {"cbMemoryStateHC", "Memorised state"},
        {"lblPowerStateHelp", "What is Power State?"},
        {"lblFunction", "What is Function?"},
        {"lblMemorisedState", "What is Memorised state?"},
        {"imgBtn1", "Button 1"},
        {"imgBtn5", "Button 5"},
        {"imgBtn12", "Button 12"},
        {"imgPageUp", "Next page"},
        {"imgPageDown", "Previous page"},
        {"lblCurrentPage", "Page 1 of 1"},
        {"libraryTile10", "Fan"},
        {"libraryTile67", "Custom icon 3"},
        {"btnLoadNewImage", "Load picture"},
        {"btnZoomIn", "Zoom in"},
        {"btnZoomOut", "Zoom out"},
        {"btnAddCustomImage", "Add"},
        {"btnRemoveCustomImage", "Remove"},
        {"PaintBox1", "Picture preview"},
        {"imgCustomImageOn", "On Image"},
        {"imgCustomImageOff", "Off Image"},
        {"btnTryKey1", "Button 1"},
        {"btnTryKey12", "Button 12"},
        {"btnTryPageUp", "Page up"},
        {"btnTryPageDown", "Page down"},
        {"cbIgnition", "Ignition"},
        {"btnRunPause", "Run"},
        {"cbSpeed", "Speed"},
        {"btnReset", "Reset"},
        {"twOutputs", "Outputs in use"},
        {"sbLoad0", "Load of High 1 (A)"},
        {"pbTotalCurrent", "Total current"},
        {"lbLog", "What happened"},
        {"TryItKeypad", "Keypad, page 1"},
    };
    // EXPECT lets the loop run on after a mismatch, and the control's object name in the message
    // tells which entry failed.
    for (const auto& c : cases)
        EXPECT_EQ(Name(c.control), QString::fromUtf8(c.name)) << c.control;
    EXPECT_EQ(SpokenName(CustomTiles().at(2)), QStringLiteral("Custom icon 3"));

    // What the pictures show is said too.
    for (const char* described : {"PaintBox1", "imgCustomImageOn", "imgCustomImageOff"})
        EXPECT_FALSE(Interface(Find(described))->text(QAccessible::Description).isEmpty())
            << described;
    // The expected text is worked out from the icon number the configuration holds for button 1,
    // not written out, so it holds whatever icon that button starts with.
    EXPECT_EQ(Interface(Find("imgBtn1"))->text(QAccessible::Description),
              QString::fromStdString(
                  vnk::IconName(Config().buttonPadSettings.buttonPages[0][0].icon, 3)));
    // With button 1 selected, a click on a tile gives it that icon. The description is read again
    // after each click, which shows that it is kept up to date: tile 66 is 64 + 2, so "Custom icon
    // 2".
    Click("imgBtn1");
    Click("libraryTile10");
    EXPECT_EQ(Interface(Find("imgBtn1"))->text(QAccessible::Description), QStringLiteral("Fan"));
    Click("libraryTile66");
    EXPECT_EQ(Interface(Find("imgBtn1"))->text(QAccessible::Description),
              QStringLiteral("Custom icon 2"));
    EXPECT_TRUE(Interface(Find("lblFunction"))
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Sets how the output will operate")));
}

// Covers four groups in which one member is chosen: current presets, outputs, pad buttons and
// library tiles. In each, the newly chosen member must report checked and the former one must stop
// doing so.
TEST_F(Accessibility, ChoicesSayWhichOneIsChosen) {
    // Also requires the control to be checkable, since an unchecked state says nothing about a
    // control that cannot be checked. The state is a bit-field member, hence the conversion to
    // bool.
    const auto checked = [this](const char* control) {
        const QAccessible::State state = State(control);
        EXPECT_TRUE(state.checkable) << control;
        return bool(state.checked);
    };
    // The presets: the current limit's step 0 is UTV's.
    EXPECT_TRUE(checked("btnUtvCurrent"));
    EXPECT_FALSE(checked("btnBoatCurrent"));
    Click("btnBoatCurrent");
    EXPECT_FALSE(checked("btnUtvCurrent"));
    EXPECT_TRUE(checked("btnBoatCurrent"));
    // Clicking the one in force keeps it checked.
    Click("btnBoatCurrent");
    EXPECT_TRUE(checked("btnBoatCurrent"));

    Click("imgOutput9");
    EXPECT_TRUE(checked("imgOutput9"));
    EXPECT_FALSE(checked("imgOutput1"));

    // Library tiles show the icon of the selected button. Button 5 now has icon 10, so tile 10 is
    // checked; going back to button 1, which keeps its own icon, unchecks it.
    Click("imgBtn5");
    Click("libraryTile10");
    EXPECT_TRUE(checked("imgBtn5"));
    EXPECT_FALSE(checked("imgBtn1"));
    EXPECT_TRUE(checked("libraryTile10"));
    EXPECT_FALSE(checked("libraryTile1"));
    Click("imgBtn1");
    EXPECT_FALSE(checked("libraryTile10"));
}

TEST_F(Accessibility, AToolPressesTilesAndKeys) {
    // Works through the action interface, with no mouse event involved. The ASSERTs leave the
    // lambda only, so a control that cannot be pressed also shows up as a failed expectation after
    // the call.
    const auto press = [this](const char* control) {
        QAccessibleActionInterface* actions = Interface(Find(control))->actionInterface();
        ASSERT_NE(actions, nullptr) << control;
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
    };
    ShowTab("tabSheetHighCurrent");
    press("imgOutput9");
    // Slots count from 0 while the names count from 1, so imgOutput9 is slot 8; in the same way
    // imgBtn5 is button index 4 below.
    EXPECT_EQ(Outputs()->selectedOutputSlot(), 8u);
    ShowTab("tabSheet15BtnCtrlr");
    press("imgBtn5");
    press("libraryTile10");
    EXPECT_EQ(Config().buttonPadSettings.buttonPages[0][4].icon, 10);
}

}  // namespace
