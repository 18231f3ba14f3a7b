#include <QComboBox>
#include <QImage>
#include <QLabel>

#include <functional>

#include "selection.h"
#include "setting_names.h"
#include "window_fixture.h"

namespace {

class OutputsPage : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ShowTab("tabSheetHighCurrent");
    }
    const vnk::OutputSettings& Output(int index) const {
        return Config().systemSettings.outputs[index];
    }
    bool Enabled(const char* list) { return Find<QComboBox>(list)->isEnabled(); }
    // Tile captions as the page shows them.
    QStringList Captions() {
        QStringList captions;
        for (int n = 1; n <= 12; ++n)
            captions << Find<QLabel>(QStringLiteral("imgOutput%1").arg(n).toLatin1().constData())
                            ->accessibleName();
        return captions;
    }
    // Whether the tile's picture has pure red text on it, the look of the selected tile.
    bool LooksSelected(int slot) {
        const QImage& tile = Outputs()->OutputTilePicture(slot);
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                if (tile.pixel(x, y) == qRgb(255, 0, 0)) return true;
        return false;
    }
};

using vnk::editor::OutputAtSlot;

TEST(OutputSlotMap, NumbersTheTilesOfEachModule) {
    const int module1[12] = {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16, 17};
    const int module2[12] = {6, 7, 8, 9, 10, 11, 18, 19, 20, 21, 22, 23};
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(OutputAtSlot(0, slot), module1[slot]);
        EXPECT_EQ(OutputAtSlot(1, slot), module2[slot]);
    }
    for (int output = 0; output < 24; ++output)
        EXPECT_EQ(
            OutputAtSlot(vnk::editor::ModuleOfOutput(output), vnk::editor::SlotOfOutput(output)),
            output);
}

TEST_F(OutputsPage, ShowsTheListsAndTheFirstTileOfModuleOne) {
    EXPECT_EQ(Captions(), QStringList({"High 1", "High 2", "High 3", "High 4", "High 5", "High 6",
                                       "Low 1", "Low 2", "Low 3", "Low 4", "Low 5", "Low 6"}));
    EXPECT_TRUE(LooksSelected(0));
    EXPECT_FALSE(LooksSelected(1));
    EXPECT_EQ(Entries("cbPowerStateHC"),
              QStringList({"Run when Ignition is on", "Run always (on battery)"}));
    EXPECT_EQ(Entries("cbOutputFunctionHC").size(), 8);
    EXPECT_EQ(Entries("cbOutputFunctionHC")[7],
              QStringLiteral("Momentary - Strobing when pressed"));
    EXPECT_EQ(Entries("cbOpenCircuitTestHC"), QStringList({"Enabled", "Disabled"}));
    EXPECT_EQ(Entries("cbTimeoutHC"),
              QStringList({"Disabled", "30 seconds", "1 minute", "2 minutes", "3 minutes",
                           "4 minutes", "5 minutes"}));
    EXPECT_EQ(Entries("cbMemoryStateHC"),
              QStringList({"Reset on ignition", "Restored on ignition"}));
    EXPECT_EQ(Shown("cbPowerStateHC"), QStringLiteral("Run when Ignition is on"));
    EXPECT_EQ(Shown("cbOutputFunctionHC"), QStringLiteral("Latched - On/Off"));
    EXPECT_EQ(Shown("cbPriorityHC"), QStringLiteral("Level 1 (Highest)"));
    EXPECT_EQ(Shown("cbOpenCircuitTestHC"), QStringLiteral("Disabled"));
    EXPECT_FALSE(Modified());
}

TEST_F(OutputsPage, TilesAndArrowsSelectWithoutMarkingModified) {
    Click("imgOutput8");  // Low 2
    EXPECT_EQ(Outputs()->selectedOutputSlot(), 7u);
    EXPECT_TRUE(LooksSelected(7));
    EXPECT_FALSE(LooksSelected(0));
    EXPECT_EQ(Shown("cbPriorityHC"), QStringLiteral("Level 8"));

    Click("imgUpArrow");
    EXPECT_EQ(Document().selectedModule(), 0u) << "one module: the arrows do nothing";
    EXPECT_EQ(Outputs()->selectedOutputSlot(), 7u);

    Document().setTwoModules(true);
    MarkSaved();
    Click("imgUpArrow");
    EXPECT_EQ(Document().selectedModule(), 1u);
    EXPECT_EQ(Outputs()->selectedOutputSlot(), 0u);
    EXPECT_EQ(Captions()[0], QStringLiteral("High 7"));
    EXPECT_EQ(Captions()[11], QStringLiteral("Low 12"));
    EXPECT_EQ(Shown("cbPriorityHC"), QStringLiteral("Level 13"));
    Click("Image13");
    EXPECT_EQ(Document().selectedModule(), 0u);
    EXPECT_EQ(Captions()[0], QStringLiteral("High 1"));
    EXPECT_FALSE(Modified());
}

TEST_F(OutputsPage, EveryChoiceWritesTheSelectedOutputAndMarksModified) {
    Click("imgOutput3");  // High 3, output 2
    const struct {
        const char* list;
        const char* entry;
        int vnk::OutputSettings::*field;
        int value;
    } cases[] = {
        {"cbPowerStateHC", "Run always (on battery)", &vnk::OutputSettings::powerState, 1},
        {"cbOutputFunctionHC", "Latched - Dimming", &vnk::OutputSettings::function, 4},
        {"cbTimeoutHC", "5 minutes", &vnk::OutputSettings::timeout, 6},
        {"cbPowerStateHC", "Run when Ignition is on", &vnk::OutputSettings::powerState, 0},
        {"cbMemoryStateHC", "Restored on ignition", &vnk::OutputSettings::memorisedState, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        MarkSaved();
        Choose(c.list, QString::fromLatin1(c.entry));
        EXPECT_EQ(Output(2).*c.field, c.value);
        EXPECT_EQ(Shown(c.list), QString::fromLatin1(c.entry));
        EXPECT_TRUE(Modified());
    }
    Choose("cbOpenCircuitTestHC", QStringLiteral("Enabled"));
    EXPECT_EQ(Output(2).openCircuitTestOff, 0);
    Choose("cbOpenCircuitTestHC", QStringLiteral("Disabled"));
    EXPECT_EQ(Output(2).openCircuitTestOff, 1);
    EXPECT_EQ(Output(3), vnk::SystemConfiguration().systemSettings.outputs[3])
        << "others untouched";
}

TEST_F(OutputsPage, MomentaryFunctionsClearAndDisableTimeoutAndMemory) {
    Choose("cbTimeoutHC", QStringLiteral("2 minutes"));
    Choose("cbMemoryStateHC", QStringLiteral("Restored on ignition"));
    Choose("cbOutputFunctionHC", QStringLiteral("Momentary - On when pressed"));
    EXPECT_EQ(Output(0).timeout, 0);
    EXPECT_EQ(Output(0).memorisedState, 0);
    EXPECT_EQ(Shown("cbTimeoutHC"), QStringLiteral("Disabled"));
    EXPECT_EQ(Shown("cbMemoryStateHC"), QStringLiteral("Reset on ignition"));
    EXPECT_FALSE(Enabled("cbTimeoutHC"));
    EXPECT_FALSE(Enabled("cbMemoryStateHC"));

    Choose("cbOutputFunctionHC", QStringLiteral("Latched - Strobing"));
    EXPECT_TRUE(Enabled("cbTimeoutHC"));
    EXPECT_TRUE(Enabled("cbMemoryStateHC"));
    EXPECT_EQ(Shown("cbTimeoutHC"), QStringLiteral("Disabled"));
}

TEST_F(OutputsPage, RunningAlwaysDisablesTheMemoryButKeepsItsValue) {
    Choose("cbMemoryStateHC", QStringLiteral("Restored on ignition"));
    Choose("cbPowerStateHC", QStringLiteral("Run always (on battery)"));
    EXPECT_FALSE(Enabled("cbMemoryStateHC"));
    EXPECT_TRUE(Enabled("cbTimeoutHC"));
    EXPECT_EQ(Output(0).memorisedState, 1);
    Choose("cbPowerStateHC", QStringLiteral("Run when Ignition is on"));
    EXPECT_TRUE(Enabled("cbMemoryStateHC"));
    EXPECT_EQ(Shown("cbMemoryStateHC"), QStringLiteral("Restored on ignition"));
}

TEST_F(OutputsPage, PriorityChoicesMoveTheOtherRanks) {
    Click("imgOutput3");
    Choose("cbPriorityHC", QStringLiteral("Level 1 (Highest)"));
    EXPECT_EQ(Output(2).priority, 0);
    Click("imgOutput1");
    EXPECT_EQ(Shown("cbPriorityHC"), QStringLiteral("Level 2"));
    Click("imgOutput2");
    EXPECT_EQ(Shown("cbPriorityHC"), QStringLiteral("Level 3"));

    dialogs.confirmAnswers = {true};  // the priority change is unsaved
    Click("btnNew");
    EXPECT_EQ(Outputs()->selectedOutputSlot(), 1u) << "New keeps the selected tile";
    Click("imgOutput1");
    Choose("cbPriorityHC", QStringLiteral("Level 12 (Lowest)"));
    EXPECT_EQ(Output(0).priority, 11);
    EXPECT_EQ(Output(1).priority, 0);
    EXPECT_EQ(Output(17).priority, 10);
    for (int o : {6, 7, 8, 9, 10, 11})
        EXPECT_EQ(Output(o).priority, 6 + o) << o;
}

TEST_F(OutputsPage, ValuesWithoutAnEntryLeaveTheListBlank) {
    vnk::SystemConfiguration file;
    file.systemSettings.outputs[0].function = 8;
    file.SetPriority(0, 15);
    LoadThroughWindow(file);
    ShowTab("tabSheetHighCurrent");  // the page reloads itself when shown
    EXPECT_EQ(Shown("cbOutputFunctionHC"), QString());
    EXPECT_EQ(Shown("cbPriorityHC"), QString()) << "rank 15 with one module";
    EXPECT_FALSE(Enabled("cbTimeoutHC")) << "function 8 counts as momentary";
    Choose("cbPriorityHC", QStringLiteral("Level 2"));
    EXPECT_EQ(Output(0).priority, 1);
    EXPECT_TRUE(Modified());
}

// − always comes back to module 1 and its first tile; New and Load keep the tile and show
// module 1 only when the new configuration has one module.
TEST_F(OutputsPage, TheSelectionAfterMinusNewAndLoad) {
    vnk::SystemConfiguration oneModule;
    vnk::SystemConfiguration twoModules;
    twoModules.systemSettings.twoModules = 1;
    const struct Case {
        const char* name;
        bool twoModulesBefore;
        unsigned moduleBefore;
        std::function<void()> act;
        unsigned module;
        unsigned slot;
    } cases[] = {
        {"minus at one module", false, 0, [this] { Click("btnLessSwitchers"); }, 0, 0},
        {"minus showing module 1 of 2", true, 0, [this] { Click("btnLessSwitchers"); }, 0, 0},
        {"minus showing module 2", true, 1, [this] { Click("btnLessSwitchers"); }, 0, 0},
        {"loading one module over module 2", true, 1, [&, this] { LoadThroughWindow(oneModule); },
         0, 4},
        {"loading two modules over module 2", true, 1, [&, this] { LoadThroughWindow(twoModules); },
         1, 4},
        {"loading one module over module 1", false, 0, [&, this] { LoadThroughWindow(oneModule); },
         0, 4},
        {"New over module 2", true, 1,
         [this] {
             if (Modified()) dialogs.confirmAnswers.push_back(true);
             Click("btnNew");
         },
         0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Modified()) dialogs.confirmAnswers.push_back(true);
        Click("btnNew");
        if (c.twoModulesBefore) Click("btnMoreSwitchers");
        if (c.moduleBefore == 1) Click("imgUpArrow");
        Click("imgOutput5");
        ASSERT_EQ(Document().selectedModule(), c.moduleBefore);
        c.act();
        EXPECT_EQ(Document().selectedModule(), c.module);
        EXPECT_EQ(Outputs()->selectedOutputSlot(), c.slot);
        ShowTab("tabSheetHighCurrent");
        EXPECT_TRUE(LooksSelected(static_cast<int>(c.slot)));
        EXPECT_EQ(
            Shown("cbPriorityHC"),
            QString::fromStdString(vnk::PriorityLevelText(
                Output(OutputAtSlot(static_cast<int>(c.module), static_cast<int>(c.slot))).priority,
                Config().systemSettings.twoModules != 0)));
    }
}

// New and Load reach the page while another tab is in front: its lists, tiles and priority
// entries are those of the new configuration before it is shown.
TEST_F(OutputsPage, IsUpToDateAfterNewAndLoadWithoutBeingShown) {
    Click("imgOutput5");
    vnk::SystemConfiguration file;
    file.systemSettings.twoModules = 1;
    file.systemSettings.outputs[4].function = 4;
    file.systemSettings.outputs[4].powerState = 1;
    file.SetPriority(4, 20);
    ShowTab("tabSheetOptions");
    LoadThroughWindow(file);
    ASSERT_FALSE(Outputs()->isVisible());
    EXPECT_EQ(Shown("cbOutputFunctionHC"), QStringLiteral("Latched - Dimming"));
    EXPECT_EQ(Shown("cbPowerStateHC"), QStringLiteral("Run always (on battery)"));
    EXPECT_FALSE(Enabled("cbMemoryStateHC"));
    EXPECT_EQ(Entries("cbPriorityHC").size(), 24);
    EXPECT_EQ(Shown("cbPriorityHC"), QStringLiteral("Level 21"));
    EXPECT_TRUE(LooksSelected(4));

    Click("btnNew");
    ASSERT_FALSE(Outputs()->isVisible());
    EXPECT_EQ(Shown("cbOutputFunctionHC"), QStringLiteral("Latched - On/Off"));
    EXPECT_EQ(Shown("cbPowerStateHC"), QStringLiteral("Run when Ignition is on"));
    EXPECT_TRUE(Enabled("cbMemoryStateHC"));
    EXPECT_EQ(Entries("cbPriorityHC").size(), 12);
    EXPECT_EQ(Shown("cbPriorityHC"), QStringLiteral("Level 5"));
    EXPECT_TRUE(LooksSelected(4));
}

}  // namespace
