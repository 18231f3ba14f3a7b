#include <QAction>
#include <QMenu>
#include <QTest>

#include <array>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
const QKeySequence kRedoAlternative(Qt::CTRL | Qt::Key_Y);

class Undo : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Saves through SAVE AS and returns the file's bytes.
    vnk::testing::Bytes SaveAs(const std::string& name) {
        const fs::path path = dir / (name + ".vnk");
        dialogs.fileAnswers = {QString::fromStdString(path.string())};
        // Saved again under the same name: yes, replace it.
        if (fs::exists(path)) dialogs.confirmAnswers = {true};
        Click("btnSaveAs");
        EXPECT_FALSE(Modified()) << name;
        EXPECT_TRUE(dialogs.confirmAnswers.empty()) << name;
        return vnk::testing::ReadBytes(path);
    }
};

// Every kind of edit a user makes, done through the widgets; undo brings back the bytes saved
// before it, redo the bytes saved after it.
TEST_F(Undo, EveryKindOfEditUndoesAndRedoesToTheSameBytes) {
    const struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> edit;
    } cases[] = {
        {"preset", {}, [this] { Click("btnBoatCurrent"); }},
        {"current limit step", {}, [this] { Click("btnIncreaseCurrentLimit"); }},
        {"two modules", {}, [this] { Click("btnMoreSwitchers"); }},
        {"one module lowers the limit",
         [this] {
             Click("btnMoreSwitchers");
             for (int i = 0; i < 15; ++i)
                 Click("btnIncreaseCurrentLimit");
         },
         [this] { Click("btnLessSwitchers"); }},
        {"momentary function clears the timeout",
         [this] { Choose("cbTimeoutHC", QStringLiteral("2 minutes")); },
         [this] { Choose("cbOutputFunctionHC", QStringLiteral("Momentary - On when pressed")); }},
        {"power state",
         {},
         [this] { Choose("cbPowerStateHC", QStringLiteral("Run always (on battery)")); }},
        {"priority moves the other ranks", [this] { Click("imgOutput3"); },
         [this] { Choose("cbPriorityHC", QStringLiteral("Level 10")); }},
        {"open-circuit test",
         {},
         [this] { Choose("cbOpenCircuitTestHC", QStringLiteral("Enabled")); }},
        {"memorised state",
         {},
         [this] { Choose("cbMemoryStateHC", QStringLiteral("Restored on ignition")); }},
        {"button icon", [this] { Click("imgBtn3"); }, [this] { Click("libraryTile40"); }},
        {"button outputs", [this] { Click("imgBtn5"); }, [this] { Click("cbBtnMap9"); }},
        {"page count", {}, [this] { ChoosePageCount(4); }},
        {"custom icon added", [this] { ReadyCustomImages(); },
         [this] { Click("btnAddCustomImage"); }},
        {"custom icon removed, later icons renumbered",
         [this] {
             ReadyCustomImages();
             Click("btnAddCustomImage");
             Click("btnZoomIn");
             Click("btnAddCustomImage");
             Click("imgBtn2");
             Click("libraryTile66");
             ClickCustomIcon(0);
         },
         [this] { Click("btnRemoveCustomImage"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Modified()) dialogs.confirmAnswers.push_back(true);
        Click("btnNew");
        if (c.prepare) c.prepare();
        const auto before = SaveAs("before");
        c.edit();
        ASSERT_TRUE(Modified());
        const auto after = SaveAs("after");
        ASSERT_NE(after, before) << "the edit changed nothing";

        Press(kUndo);
        EXPECT_EQ(SaveAs("undone"), before);
        Press(kRedo);
        EXPECT_EQ(SaveAs("redone"), after);
        Press(kUndo);
        Press(kRedoAlternative);
        EXPECT_EQ(SaveAs("redone again"), after);
    }
    EXPECT_TRUE(dialogs.messages.isEmpty())
        << dialogs.messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Undo, AChoiceThatChangesNothingAddsNothing) {
    Click("btnUtvCurrent");  // the preset in force
    Choose("cbPowerStateHC", QStringLiteral("Run when Ignition is on"));
    ShowTab("tabSheet15BtnCtrlr");
    Click("libraryTile1");  // button 1 already shows icon 1
    EXPECT_FALSE(Document().canUndo());
    EXPECT_FALSE(Document().canRedo());
    EXPECT_TRUE(Modified()) << "these choices count as changes all the same";
}

TEST_F(Undo, TheModifiedStateFollowsTheStackBackToTheSavedPoint) {
    Click("btnBoatCurrent");
    EXPECT_TRUE(Modified());
    Press(kUndo);
    EXPECT_FALSE(Modified()) << "back at the new document";
    Press(kRedo);
    EXPECT_TRUE(Modified());
    SaveAs("saved");
    Press(kUndo);
    EXPECT_TRUE(Modified());
    Press(kRedoAlternative);
    EXPECT_FALSE(Modified()) << "back at the saved state";

    // Selecting a pad button marks the document without an edit to undo.
    Click("imgBtn4");
    Press(kUndo);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("80A"));
    SaveAs("saved again");
    EXPECT_FALSE(Modified());
}

TEST_F(Undo, NewAndLoadClearTheStack) {
    Click("btnMoreSwitchers");
    SaveAs("two");
    Click("btnIncreaseCurrentLimit");
    dialogs.confirmAnswers.push_back(true);
    dialogs.fileAnswers = {QString::fromStdString((dir / "two.vnk").string())};
    Click("btnLoad");
    EXPECT_FALSE(Document().canUndo());
    Click("btnLessSwitchers");
    dialogs.confirmAnswers.push_back(true);
    Click("btnNew");
    EXPECT_FALSE(Document().canUndo());
    EXPECT_FALSE(Modified());
}

// A long walk of random edits, undos and redos through the widgets: undoing everything gives
// back the first file, redoing everything the last one.
TEST_F(Undo, ARandomWalkOfEditsAndUndosEndsByteIdentical) {
    ReadyCustomImages();
    const auto start = SaveAs("start");
    std::mt19937 random(20261216);
    const auto pick = [&random](int n) { return static_cast<int>(random() % n); };
    const QStringList functions = Entries("cbOutputFunctionHC");
    for (int step = 0; step < 120; ++step) {
        switch (pick(12)) {
            case 0:
                Click(pick(2) ? "btnMoreSwitchers" : "btnLessSwitchers");
                break;
            case 1:
                Click(pick(2) ? "btnIncreaseCurrentLimit" : "btnLowerCurrentLimit");
                break;
            case 2:
                Click(std::array{"btnUtvCurrent", "btnBoatCurrent", "btnOnRoadCurrent"}[pick(3)]);
                break;
            case 3:
                Click(("imgOutput" + std::to_string(1 + pick(12))).c_str());
                Choose("cbOutputFunctionHC", functions[pick(functions.size())]);
                break;
            case 4: {
                Click(("imgOutput" + std::to_string(1 + pick(12))).c_str());
                const QStringList levels = Entries("cbPriorityHC");
                Choose("cbPriorityHC", levels[pick(levels.size())]);
                break;
            }
            case 5:
                Click(("imgBtn" + std::to_string(1 + pick(12))).c_str());
                Click(
                    ("libraryTile" + std::to_string(1 + pick(Pad()->libraryTileCount()))).c_str());
                break;
            case 6:
                Click(("cbBtnMap" + std::to_string(1 + pick(12))).c_str());
                break;
            case 7:
                ChoosePageCount(1 + pick(5));
                break;
            case 8:
                if (Config().buttonPadSettings.icons.CustomCount() < 6) {
                    Click("btnZoomIn");
                    Click("btnAddCustomImage");
                }
                break;
            case 9:
                if (!CustomTiles().isEmpty()) {
                    ClickCustomIcon(pick(CustomTiles().size()));
                    Click("btnRemoveCustomImage");  // refused while a button shows it
                }
                break;
            case 10:
                Press(kUndo);
                break;
            default:
                Press(pick(2) ? kRedo : kRedoAlternative);
                break;
        }
    }
    while (Document().canRedo())
        Press(kRedo);
    const auto top = SaveAs("top");
    int steps = 0;
    for (; Document().canUndo(); ++steps)
        Press(kUndo);
    EXPECT_GT(steps, 10);
    EXPECT_EQ(SaveAs("undone"), start);
    while (Document().canRedo())
        Press(kRedo);
    EXPECT_EQ(SaveAs("redone"), top);
}

}  // namespace
