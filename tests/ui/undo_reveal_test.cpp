#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

#include "up_down.h"
#include "window_fixture.h"

namespace {

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

// Where the user looks: the tab, the module, the output tile, the pad page and button.
struct View {
    std::string tab;
    unsigned module;
    unsigned outputSlot;
    unsigned padPage;
    unsigned button;
    bool operator==(const View&) const = default;
};

std::ostream& operator<<(std::ostream& out, const View& v) {
    return out << v.tab << ", module " << v.module + 1 << ", tile " << v.outputSlot + 1
               << ", pad page " << v.padPage + 1 << ", button " << v.button + 1;
}

class UndoReveal : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    View Looking() {
        QWidget* tab = Find<QTabWidget>("PageControl1")->currentWidget();
        return {tab ? tab->objectName().toLatin1().constData() : "", Document().selectedModule(),
                Outputs()->selectedOutputSlot(), Pad()->currentPage(), Pad()->selectedButton()};
    }
    // Somewhere else entirely: module 1, its first tile, pad page 1 and its first button, the
    // first tab.
    void LookElsewhere() {
        if (Config().systemSettings.twoModules && Document().selectedModule() == 1)
            Click("imgUpArrow");
        Click("imgOutput1");
        ShowTab("tabSheet15BtnCtrlr");
        while (Pad()->currentPage() > 0)
            Click("imgPageDown");
        Click("imgBtn1");
        ShowTab("tabSheetOptions");
    }
};

// Undo and redo of an edit made out of sight bring its tab, and its module, tile, pad page and
// button, to the front, so the user sees what changed.
TEST_F(UndoReveal, UndoAndRedoShowWhereTheEditWasMade) {
    const struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> edit;
        View where;
        std::function<bool()> edited;  // what the page shows after the edit
    } cases[] = {
        {"a function on module 2",
         [this] {
             Click("btnMoreSwitchers");
             Click("imgUpArrow");
         },
         [this] {
             Click("imgOutput9");
             Choose("cbOutputFunctionHC", QStringLiteral("Latched - Strobing"));
         },
         {"tabSheetHighCurrent", 1, 8, 0, 0},
         [this] { return Shown("cbOutputFunctionHC") == QStringLiteral("Latched - Strobing"); }},
        {"a priority on module 1",
         {},
         [this] {
             Click("imgOutput4");
             Choose("cbPriorityHC", QStringLiteral("Level 9"));
         },
         {"tabSheetHighCurrent", 0, 3, 0, 0},
         [this] { return Shown("cbPriorityHC") == QStringLiteral("Level 9"); }},
        {"an output of button 5 on pad page 3, module 2",
         [this] {
             Click("btnMoreSwitchers");
             ChoosePageCount(3);
         },
         [this] {
             ShowTab("tabSheet15BtnCtrlr");
             Click("imgPageUp");
             Click("imgPageUp");
             Click("imgBtn5");
             QTest::mouseClick(Find<UpDown>("udBtnPageSwitcherSelection")
                                   ->findChild<QWidget*>(QStringLiteral("up")),
                               Qt::LeftButton);
             Click("cbBtnMap8");
         },
         {"tabSheet15BtnCtrlr", 1, 0, 2, 4},
         [this] { return Find<QCheckBox>("cbBtnMap8")->isChecked(); }},
        {"the icon of button 7 on pad page 2",
         [this] { ChoosePageCount(2); },
         [this] {
             ShowTab("tabSheet15BtnCtrlr");
             Click("imgPageUp");
             Click("imgBtn7");
             Click("libraryTile30");
         },
         {"tabSheet15BtnCtrlr", 0, 0, 1, 6},
         [this] { return Config().buttonPadSettings.buttonPages[1][6].icon == 30; }},
        {"the page count",
         {},
         [this] { ChoosePageCount(4); },
         {"tabSheet15BtnCtrlr", 0, 0, 0, 0},
         [this] { return Text("lblCurrentPage") == QStringLiteral("Page 1 of 4"); }},
        {"the current limit",
         {},
         [this] { Click("btnIncreaseCurrentLimit"); },
         {"tabSheetOptions", 0, 0, 0, 0},
         [this] { return Text("lblCurrentLimit") == QStringLiteral("90A"); }},
        {"a custom icon added",
         [this] { ReadyCustomImages(); },
         [this] { Click("btnAddCustomImage"); },
         {"tabSheetCustomIcons", 0, 0, 0, 0},
         [this] { return CustomTiles().size() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Modified()) dialogs.confirmAnswers.push_back(true);
        Click("btnNew");
        if (c.prepare) c.prepare();
        c.edit();
        ASSERT_TRUE(c.edited());

        LookElsewhere();
        Press(kUndo);
        EXPECT_EQ(Looking(), c.where) << "after undo";
        EXPECT_FALSE(c.edited());

        LookElsewhere();
        Press(kRedo);
        EXPECT_EQ(Looking(), c.where) << "after redo";
        EXPECT_TRUE(c.edited());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The edit itself moves nothing: the user is already looking at it.
TEST_F(UndoReveal, MakingAnEditLeavesTheViewAlone) {
    ShowTab("tabSheet15BtnCtrlr");
    Click("imgBtn3");
    Click("cbBtnMap2");
    EXPECT_EQ(Looking(), (View{"tabSheet15BtnCtrlr", 0, 0, 0, 2}));
}

}  // namespace
