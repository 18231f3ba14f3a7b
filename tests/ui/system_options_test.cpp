/*
 * Clicks through the options page and checks the stored configuration, the texts shown and the
 * modified mark together. The limit shown is 80 A plus 10 A for each stored step; steps run from 0
 * to 10 with one module and from 0 to 28 with two. The module count also reaches other pages,
 * namely the pad's module selector, the priority list and the selected output. MarkSaved is called
 * before a click whose effect on the modified mark is in question, as earlier clicks may have set
 * it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include "picture_button.h"
#include "up_down.h"
#include "window_fixture.h"

namespace {

class SystemOptions : public WindowTest {
  protected:
    // Which preset shows its selected picture.
    QString HighlightedPreset() {
        // Joins the names of all the lit presets, so two lit at once give a text that matches no
        // single name, and none lit gives an empty one.
        QString lit;
        // `selected` is the picture number the button shows while its preset is in force; it
        // differs for each button.
        const struct {
            const char* name;
            int selected;
        } presets[] = {{"btnUtvCurrent", 1}, {"btnBoatCurrent", 3}, {"btnOnRoadCurrent", 5}};
        for (const auto& p : presets)
            if (Find<PictureButton>(p.name)->picture() == p.selected) lit += QLatin1String(p.name);
        return lit;
    }
    int Step() const { return Config().systemSettings.currentLimitStep; }
    void ClickTimes(const char* name, int times) {
        for (int i = 0; i < times; ++i)
            Click(name);
    }
};

TEST_F(SystemOptions, NewConfigurationShowsOneModule80AAndTheUtvPreset) {
    EXPECT_EQ(Text("lblNumSwitchers"), QStringLiteral("1"));
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("80A"));
    EXPECT_EQ(HighlightedPreset(), QStringLiteral("btnUtvCurrent"));
    // The selector counts modules from 0, so a maximum of 0 leaves just the first one to choose.
    EXPECT_EQ(Find<UpDown>("udBtnPageSwitcherSelection")->maximum(), 0);
}

TEST_F(SystemOptions, PresetsSetTheStepAndAlwaysMarkModified) {
    const struct {
        const char* button;
        int step;
        const char* shown;
    } cases[] = {{"btnBoatCurrent", 2, "100A"},
                 {"btnOnRoadCurrent", 4, "120A"},
                 {"btnUtvCurrent", 0, "80A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        MarkSaved();
        Click(c.button);
        EXPECT_EQ(Step(), c.step);
        EXPECT_EQ(Text("lblCurrentLimit"), QString::fromLatin1(c.shown));
        EXPECT_EQ(HighlightedPreset(), QString::fromLatin1(c.button));
        EXPECT_TRUE(Modified());
    }
    // The loop ended on this preset, so the step is already 0 and the click changes no value.
    MarkSaved();
    Click("btnUtvCurrent");
    EXPECT_TRUE(Modified()) << "the preset already in force still counts";
}

// From step 0 the clicks give 90, 100 and 110 A. Only 100 A, step 2, belongs to a preset, so the
// highlight comes and goes again.
TEST_F(SystemOptions, StepsBetweenPresetsHighlightNone) {
    Click("btnIncreaseCurrentLimit");
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("90A"));
    EXPECT_EQ(HighlightedPreset(), QString());
    Click("btnIncreaseCurrentLimit");
    EXPECT_EQ(HighlightedPreset(), QStringLiteral("btnBoatCurrent"));
    Click("btnIncreaseCurrentLimit");
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("110A"));
    EXPECT_EQ(HighlightedPreset(), QString());
}

TEST_F(SystemOptions, CurrentLimitStopsAtItsBounds) {
    Click("btnLowerCurrentLimit");
    EXPECT_EQ(Step(), 0);
    EXPECT_FALSE(Modified()) << "a click at the bound changes nothing";

    // Ten clicks reach the bound and two go beyond it, which shows that the step stays there.
    ClickTimes("btnIncreaseCurrentLimit", 12);
    EXPECT_EQ(Step(), 10);
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("180A"));
    MarkSaved();
    Click("btnIncreaseCurrentLimit");
    EXPECT_FALSE(Modified());

    Click("btnMoreSwitchers");
    // Starting from step 10, 18 of the 20 clicks reach 28, and 80 + 28 * 10 is 360 A.
    ClickTimes("btnIncreaseCurrentLimit", 20);
    EXPECT_EQ(Step(), 28);
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("360A"));

    Click("btnLessSwitchers");
    EXPECT_EQ(Step(), 10) << "one module lowers the stored step";
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("180A"));
    // The step was lowered from 28 to 10 in the configuration itself, so a second module raises
    // the bound again but does not bring 360 A back.
    Click("btnMoreSwitchers");
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("180A"));
}

TEST_F(SystemOptions, ModuleCountFollowsThroughThePages) {
    Click("btnMoreSwitchers");
    EXPECT_EQ(Config().systemSettings.twoModules, 1u);
    EXPECT_EQ(Text("lblNumSwitchers"), QStringLiteral("2"));
    EXPECT_EQ(Find<UpDown>("udBtnPageSwitcherSelection")->maximum(), 1);
    EXPECT_EQ(Entries("cbPriorityHC").size(), 24);
    EXPECT_EQ(Entries("cbPriorityHC").last(), QStringLiteral("Level 24 (Lowest)"));
    // The entry at index 11 reads "Level 12 (Lowest)" with one module, so the list has to be
    // worded anew and not just made longer.
    EXPECT_EQ(Entries("cbPriorityHC")[11], QStringLiteral("Level 12"));

    MarkSaved();
    Click("btnMoreSwitchers");
    EXPECT_TRUE(Modified()) << "plus at two modules still counts";

    // Show module 2 with its third tile selected, then go back to one module.
    Click("imgUpArrow");
    // Selects a slot other than the first, so that slot 0 after the return to one module proves a
    // reset.
    Click("imgOutput3");
    ASSERT_EQ(Document().selectedModule(), 1u);
    Click("btnLessSwitchers");
    EXPECT_EQ(Config().systemSettings.twoModules, 0u);
    EXPECT_EQ(Document().selectedModule(), 0u);
    EXPECT_EQ(Outputs()->selectedOutputSlot(), 0u);
    EXPECT_EQ(Find<UpDown>("udBtnPageSwitcherSelection")->maximum(), 0);
    EXPECT_EQ(Entries("cbPriorityHC").size(), 12);
    EXPECT_EQ(Entries("cbPriorityHC").first(), QStringLiteral("Level 1 (Highest)"));
    EXPECT_EQ(Entries("cbPriorityHC").last(), QStringLiteral("Level 12 (Lowest)"));

    MarkSaved();
    Click("btnLessSwitchers");
    EXPECT_TRUE(Modified()) << "minus at one module still counts";
    EXPECT_EQ(Text("lblNumSwitchers"), QStringLiteral("1"));
}

TEST_F(SystemOptions, SwitchingToOneModuleKeepsTheSecondModulesSettings) {
    Click("btnMoreSwitchers");
    Document().setOutputSetting(7, ConfigurationDocument::OutputField::Function, 3);
    Document().setButtonDrives(0, 0, 20, true);
    // The whole configuration is compared, which works because the limit is still at step 0; a
    // step above 10 would be lowered on the way through one module.
    const vnk::SystemConfiguration before = Config();
    Click("btnLessSwitchers");
    Click("btnMoreSwitchers");
    EXPECT_EQ(Config(), before);
}

TEST_F(SystemOptions, HiddenPadCheckBoxShowsAndHidesTheTwoPadTabs) {
    auto* box = Find<QCheckBox>("chk15ButtonPadUsed");
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isVisible());
    auto* pages = Find<QTabWidget>("PageControl1");
    // The box is hidden and cannot be clicked by a user, so its state is set directly; the toggle
    // still reaches the window, which hides the tabs at index 2 and 3 and marks the document
    // modified.
    box->setChecked(false);
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_FALSE(pages->isTabVisible(3));
    EXPECT_TRUE(Modified());
    box->setChecked(true);
    EXPECT_TRUE(pages->isTabVisible(2));
    EXPECT_TRUE(pages->isTabVisible(3));
}

}  // namespace
