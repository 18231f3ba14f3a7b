#include <QComboBox>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include "window_fixture.h"

namespace {

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);

class UndoMerging : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ShowTab("tabSheetHighCurrent");
    }
    // One notch of the wheel over the list, the pointer resting on it, the list not focused.
    void Wheel(const char* list, int notches) {
        auto* target = Find<QComboBox>(list);
        const QPoint local = target->rect().center();
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(local, target->mapToGlobal(local), QPoint(),
                              QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
        }
    }
    void Keys(const char* list, Qt::Key key, int presses) {
        auto* target = Find<QComboBox>(list);
        target->setFocus();
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(target, key);
    }
    // The steps in the history, counted by undoing them all and redoing them again.
    int Steps() {
        int steps = 0;
        for (; Document().canUndo(); ++steps)
            Document().undo();
        for (int i = 0; i < steps; ++i)
            Document().redo();
        return steps;
    }
};

// The steps a run of changes leaves in the history, and one undo taking back all that a merged
// step did.
TEST_F(UndoMerging, ChangesOfOneSettingOfOneOutputInARowAreOneStep) {
    const struct Case {
        const char* name;
        std::function<void()> changes;
        int steps;
    } cases[] = {
        {"five notches over Priority", [this] { Wheel("cbPriorityHC", 5); }, 1},
        {"arrow keys on Function", [this] { Keys("cbOutputFunctionHC", Qt::Key_Down, 3); }, 1},
        {"Function by wheel, then by key",
         [this] {
             Wheel("cbOutputFunctionHC", 2);
             Keys("cbOutputFunctionHC", Qt::Key_Down, 1);
         },
         1},
        {"there and back again",
         [this] {
             Wheel("cbTimeoutHC", 2);
             Wheel("cbTimeoutHC", -2);
         },
         0},
        {"two settings of one output",
         [this] {
             Wheel("cbTimeoutHC", 2);
             Wheel("cbPowerStateHC", 1);
         },
         2},
        {"one setting of two outputs",
         [this] {
             Wheel("cbPriorityHC", 2);
             Click("imgOutput2");
             Wheel("cbPriorityHC", 2);
         },
         2},
        {"a setting, another, then the first again",
         [this] {
             Wheel("cbTimeoutHC", 1);
             Wheel("cbOpenCircuitTestHC", -1);
             Wheel("cbTimeoutHC", 1);
         },
         3},
        {"saved between",
         [this] {
             Wheel("cbPriorityHC", 1);
             MarkSaved();
             Wheel("cbPriorityHC", 1);
         },
         2},
    };
    const vnk::SystemConfiguration start = Config();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Modified()) dialogs.confirmAnswers.push_back(true);
        Click("btnNew");
        ShowTab("tabSheetHighCurrent");
        Click("imgOutput1");
        c.changes();
        EXPECT_EQ(Steps(), c.steps);
        if (c.steps == 1) {
            EXPECT_NE(Config(), start);
            Press(kUndo);
            EXPECT_EQ(Config(), start) << "one undo takes back the whole run";
            EXPECT_FALSE(Modified());
        }
    }
}

// Five notches down over Priority move High 1 five ranks, each notch moving the ranks between;
// the one step undoes and redoes them all.
TEST_F(UndoMerging, AMergedPriorityStepRestoresEveryRank) {
    Click("imgOutput1");
    Wheel("cbPriorityHC", 5);
    EXPECT_EQ(Config().systemSettings.outputs[0].priority, 5);
    for (int o = 1; o <= 5; ++o)
        EXPECT_EQ(Config().systemSettings.outputs[o].priority, o - 1) << "High " << o + 1;
    const vnk::SystemConfiguration moved = Config();
    Press(kUndo);
    for (int o = 0; o <= 5; ++o)
        EXPECT_EQ(Config().systemSettings.outputs[o].priority, o);
    EXPECT_EQ(Shown("cbPriorityHC"), QStringLiteral("Level 1 (Highest)"));
    Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(Config(), moved);
    EXPECT_EQ(Shown("cbPriorityHC"), QStringLiteral("Level 6"));
}

}  // namespace
