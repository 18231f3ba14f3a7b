#include <QCursor>
#include <QTest>

#include "balloon_hint.h"
#include "window_fixture.h"

namespace {

class HelpHints : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ShowTab("tabSheetHighCurrent");
        balloon = window->findChild<BalloonHint*>(QStringLiteral("BalloonHint1"));
        ASSERT_NE(balloon, nullptr);
    }
    BalloonHint* balloon = nullptr;
};

TEST_F(HelpHints, EachLabelExplainsItsSettingForSixtyFiveMillisecondsACharacter) {
    const struct {
        const char* label;
        const char* title;
        int lines;
        int characters;
    } cases[] = {
        {"lblPowerStateHelp", "Power State", 2, 44},
        {"lblFunction", "Function", 3, 76},
        {"lblPriority", "Priority", 4, 119},
        {"lblOpenCircuitTest", "Open Circuit Test", 4, 108},
        {"lblTimeout", "Timeout", 4, 90},
        {"lblMemorisedState", "Memorised State", 4, 96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Click(c.label);
        EXPECT_TRUE(balloon->isVisible());
        EXPECT_EQ(balloon->anchor(), Find(c.label));
        EXPECT_EQ(balloon->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(balloon->description().size(), c.characters);
        EXPECT_EQ(balloon->description().count(QStringLiteral("\r\n")), c.lines);
        EXPECT_TRUE(balloon->description().endsWith(QStringLiteral("\r\n")));
        EXPECT_EQ(balloon->hideAfter(), 65 * c.characters);
        EXPECT_FALSE(Modified());
    }
    EXPECT_EQ(Find("lblPriority")->toolTip(), QString()) << "no ordinary tooltip";
}

TEST_F(HelpHints, PriorityBalloonTextAndItsTime) {
    Click("lblPriority");
    EXPECT_EQ(
        balloon->description(),
        QStringLiteral("Sets the priority of the output.\r\nLow priority outputs are turned\r\n"
                       "off first if the system current\r\nlevel is exceeded\r\n"));
    EXPECT_EQ(balloon->hideAfter(), 7735);
    EXPECT_GT(balloon->remainingTime(), 7000);
}

TEST_F(HelpHints, ASecondClickReplacesTheBalloonAndItClosesByItself) {
    Click("lblPowerStateHelp");
    QTest::qWait(300);
    Click("lblPowerStateHelp");
    EXPECT_GT(balloon->remainingTime(), 2700) << "the same label restarts the time";
    Click("lblTimeout");
    EXPECT_EQ(balloon->title(), QStringLiteral("Timeout"));
    EXPECT_EQ(balloon->anchor(), Find("lblTimeout"));
    balloon->setHideAfter(50);
    balloon->showHint(Find("lblTimeout"));
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon->isVisible(); }, 2000));
}

// A balloon past its time stays while held, then closes once let go; Escape closes it at once.
TEST_F(HelpHints, ThePointerOnTheBalloonOrTheKeyboardsFocusOnItsLabelHoldsIt) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* label = Find("lblTimeout");
    const auto showShortly = [&] {
        balloon->setHideAfter(100);
        balloon->showHint(label);
        ASSERT_TRUE(balloon->isVisible());
    };
    const QPoint away = window->mapToGlobal(QPoint(5, 5));
    QCursor::setPos(away);

    // The pointer on it.
    Click("lblTimeout");
    showShortly();
    QCursor::setPos(balloon->frameGeometry().center());
    QTest::qWait(400);
    EXPECT_TRUE(balloon->isVisible()) << "held by the pointer";
    QCursor::setPos(away);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon->isVisible(); }, 1000));

    // A click's focus does not hold it; the keyboard's does, until the focus moves on.
    label->setFocus(Qt::MouseFocusReason);
    showShortly();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon->isVisible(); }, 1000)) << "mouse focus";
    label->setFocus(Qt::TabFocusReason);
    QTest::keyClick(label, Qt::Key_Space);
    EXPECT_EQ(balloon->anchor(), label);
    showShortly();
    QTest::qWait(400);
    EXPECT_TRUE(balloon->isVisible()) << "held by the keyboard's focus";
    Find("lblFunction")->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon->isVisible(); }, 1000));

    // Escape, held or not, and the key goes no further.
    label->setFocus(Qt::TabFocusReason);
    showShortly();
    QTest::qWait(300);
    ASSERT_TRUE(balloon->isVisible());
    QTest::keyClick(label, Qt::Key_Escape);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_FALSE(Modified());
}

TEST_F(HelpHints, HoveringShowsNothing) {
    QTest::mouseMove(Find("lblFunction"));
    QTest::qWait(50);
    EXPECT_FALSE(balloon->isVisible());
}

}  // namespace
