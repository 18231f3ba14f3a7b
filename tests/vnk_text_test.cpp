// The configuration in the editor's words: the names of values, `vnk dump --text` and the
// differences `vnk diff` reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "configuration_text.h"
#include "setting_names.h"
#include "system_configuration.h"
#include "test_support.h"

namespace {

using vnk::CompareConfigurations;
using vnk::DescribeConfiguration;
using vnk::SystemConfiguration;

std::vector<std::string> Lines(const std::vector<vnk::Difference>& differences) {
    std::vector<std::string> lines;
    for (const auto& d : differences)
        lines.push_back(d.Line());
    return lines;
}

std::vector<std::string> Lines(const std::vector<vnk::SettingLine>& settings) {
    std::vector<std::string> lines;
    for (const auto& s : settings)
        lines.push_back(s.Line());
    return lines;
}

TEST(SettingNames, SayWhatTheEditorsListsSay) {
    EXPECT_EQ(vnk::OutputName(0), "High 1");
    EXPECT_EQ(vnk::OutputName(11), "High 12");
    EXPECT_EQ(vnk::OutputName(12), "Low 1");
    EXPECT_EQ(vnk::OutputName(23), "Low 12");
    EXPECT_EQ(vnk::FunctionText(6), "Momentary - Flashing when pressed");
    EXPECT_EQ(vnk::FunctionText(8), "value 8");  // read from files, in no list
    EXPECT_EQ(vnk::PowerStateText(1), "Run always (on battery)");
    EXPECT_EQ(vnk::OpenCircuitTestText(0), "Enabled");
    EXPECT_EQ(vnk::OpenCircuitTestText(200), "value 200");
    EXPECT_EQ(vnk::TimeoutText(6), "5 minutes");
    EXPECT_EQ(vnk::MemorisedStateText(1), "Restored on ignition");
    EXPECT_EQ(vnk::CurrentLimitText(0), "80A");
    EXPECT_EQ(vnk::CurrentLimitText(28), "360A");
}

TEST(SettingNames, PriorityTextsDependOnTheModuleCount) {
    const struct {
        int rank;
        bool two;
        const char* text;
    } cases[] = {{0, false, "Level 1 (Highest)"},
                 {0, true, "Level 1 (Highest)"},
                 {1, false, "Level 2"},
                 {11, false, "Level 12 (Lowest)"},
                 {11, true, "Level 12"},
                 {22, true, "Level 23"},
                 {23, true, "Level 24 (Lowest)"},
                 {24, true, "ERROR"},
                 {-1, false, "ERROR"}};
    for (const auto& c : cases)
        EXPECT_EQ(vnk::PriorityLevelText(c.rank, c.two), c.text) << c.rank << ' ' << c.two;
}

TEST(SettingNames, IconsAreNamedByTheirCaptionOrCustomSlot) {
    EXPECT_EQ(vnk::IconName(0, 0), "blank");
    EXPECT_EQ(vnk::IconName(1, 0), "Light Bar");
    EXPECT_EQ(vnk::IconName(10, 0), "Fan");
    EXPECT_EQ(vnk::IconName(59, 0), "Overdrive");
    EXPECT_EQ(vnk::IconName(65, 3), "custom icon 1");
    EXPECT_EQ(vnk::IconName(67, 3), "custom icon 3");
    EXPECT_EQ(vnk::IconName(68, 3), "no icon (68)");
    EXPECT_EQ(vnk::IconName(-2, 3), "no icon (-2)");
    // Every built-in icon has a name of its own, so a changed icon never reads "X -> X".
    std::set<std::string> names;
    for (int k = 1; k <= vnk::kBuiltInIconCount; ++k)
        names.insert(std::string(vnk::BuiltInIconName(k)));
    EXPECT_EQ(names.size(), 64u);
    EXPECT_EQ(names.count(""), 0u);
}

TEST(SettingNames, NumbersAreGroupedByThousands) {
    EXPECT_EQ(vnk::GroupedNumber(0), "0");
    EXPECT_EQ(vnk::GroupedNumber(999), "999");
    EXPECT_EQ(vnk::GroupedNumber(1204), "1,204");
    EXPECT_EQ(vnk::GroupedNumber(5625), "5,625");
    EXPECT_EQ(vnk::GroupedNumber(1234567), "1,234,567");
    EXPECT_EQ(vnk::GroupedNumber(-1204), "-1,204");
}

// Two pages in use, three custom icons, page 2 button 5 showing the fan.
SystemConfiguration Base() {
    SystemConfiguration c;
    c.buttonPadSettings.pageCount = 2;
    for (int k = 0; k < 3; ++k)
        vnk::testing::AddCustomIcon(c, vnk::testing::DrawnIcon(k), vnk::testing::DrawnIcon(k + 20));
    c.buttonPadSettings.buttonPages[1][4].icon = 10;
    return c;
}

// Changes the first `count` pixels of a picture.
void Repaint(vnk::IconBitmap& picture, int first, int count) {
    for (int i = first; i < first + count; ++i)
        picture.pixels[3 * i + 1] ^= 0x80;
}

struct EditCase {
    const char* name;
    std::function<void(SystemConfiguration&)> edit;
    std::vector<std::string> lines;
};

TEST(VnkDiff, NamesEverySingleEditInTheEditorsWords) {
    const auto outputs = [](SystemConfiguration & c) -> auto& {
        return c.systemSettings.outputs;
    };
    const auto pages = [](SystemConfiguration & c) -> auto& {
        return c.buttonPadSettings.buttonPages;
    };
    const EditCase cases[] = {
        {"power state",
         [&](auto& c) { outputs(c)[2].powerState = 1; },
         {"High 3: power state Run when Ignition is on -> Run always (on battery)"}},
        {"function",
         [&](auto& c) { outputs(c)[2].function = 6; },
         {"High 3: function Latched - On/Off -> Momentary - Flashing when pressed"}},
        {"function without a list entry",
         [&](auto& c) { outputs(c)[0].function = 8; },
         {"High 1: function Latched - On/Off -> value 8"}},
        {"priority",
         [&](auto& c) { outputs(c)[12].priority = 3; },
         {"Low 1: priority Level 7 -> Level 4"}},
        {"open circuit test",
         [&](auto& c) { outputs(c)[5].openCircuitTestOff = 0; },
         {"High 6: open circuit test Disabled -> Enabled"}},
        {"timeout",
         [&](auto& c) { outputs(c)[0].timeout = 6; },
         {"High 1: timeout Disabled -> 5 minutes"}},
        {"memorised state",
         [&](auto& c) { outputs(c)[17].memorisedState = 1; },
         {"Low 6: memorised state Reset on ignition -> Restored on ignition"}},
        {"reserved byte",
         [&](auto& c) { outputs(c)[1].reservedByte = 7; },
         {"High 2: reserved byte 9 -> 7"}},
        {"output of a missing module",
         [&](auto& c) { outputs(c)[6].function = 1; },
         {"High 7: function Latched - On/Off -> Latched - Flashing (not in use)"}},
        {"module count",
         [](auto& c) { c.systemSettings.twoModules = 1; },
         {"switch modules: 1 -> 2"}},
        {"current limit",
         [](auto& c) { c.systemSettings.currentLimitStep = 2; },
         {"current limit: 80A -> 100A"}},
        // The editor shows, and saves, the highest limit one module allows.
        {"current limit above what one module allows",
         [](auto& c) { c.systemSettings.currentLimitStep = 14; },
         {"current limit: 80A -> 180A (220A in the file, more than one module allows)"}},
        {"page count",
         [](auto& c) { c.buttonPadSettings.pageCount = 5; },
         {"button pages: 2 -> 5"}},
        {"pad reserved",
         [](auto& c) { c.buttonPadSettings.padReservedB = 7; },
         {"pad reserved B: 6 -> 7"}},
        {"icon",
         [&](auto& c) { pages(c)[1][4].icon = 67; },
         {"page 2 button 5: icon Fan -> custom icon 3"}},
        {"icon on a page not in use",
         [&](auto& c) { pages(c)[3][0].icon = 5; },
         {"page 4 button 1: icon blank -> Horn (not in use)"}},
        {"driven output",
         [&](auto& c) { pages(c)[0][0].drivesOutput[13] = 1; },
         {"page 1 button 1: drives High 1 -> High 1, Low 2"}},
        {"no driven output",
         [&](auto& c) { pages(c)[0][1].drivesOutput.fill(0); },
         {"page 1 button 2: drives High 2 -> nothing"}},
        // With one module the pad shows no boxes for the second module's outputs.
        {"output of a missing module driven",
         [&](auto& c) { pages(c)[0][1].drivesOutput[6] = 1; },
         {"page 1 button 2: drives High 2 -> High 2 (also High 7, not in use)"}},
        {"only outputs of a missing module driven",
         [&](auto& c) {
             pages(c)[0][1].drivesOutput.fill(0);
             pages(c)[0][1].drivesOutput[18] = 1;
         },
         {"page 1 button 2: drives High 2 -> nothing (also Low 7, not in use)"}},
        {"custom icon added",
         [](auto& c) {
             vnk::testing::AddCustomIcon(c, vnk::testing::DrawnIcon(7), vnk::testing::DrawnIcon(8));
         },
         {"custom icons: 3 -> 4", "custom icon 4: added"}},
        {"custom icon removed",
         [](auto& c) {
             c.buttonPadSettings.icons.customOn->pop_back();
             c.buttonPadSettings.icons.customOff->pop_back();
         },
         {"custom icons: 3 -> 2", "custom icon 3: removed"}},
        {"custom on picture",
         [](auto& c) { Repaint((*c.buttonPadSettings.icons.customOn)[1], 0, 1204); },
         {"custom icon 2: on picture differs (1,204 of 5,625 pixels)"}},
        {"custom off picture",
         [](auto& c) { Repaint((*c.buttonPadSettings.icons.customOff)[0], 5000, 625); },
         {"custom icon 1: off picture differs (625 of 5,625 pixels)"}},
        {"both custom pictures",
         [](auto& c) {
             Repaint((*c.buttonPadSettings.icons.customOn)[2], 0, 100);
             Repaint((*c.buttonPadSettings.icons.customOff)[2], 50, 100);
         },
         {"custom icon 3: pictures differ (150 of 5,625 pixels)"}},
    };
    const SystemConfiguration base = Base();
    const std::vector<std::string> baseText = Lines(DescribeConfiguration(base));
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        SystemConfiguration edited = base;
        // Custom icon lists are shared between copies; the edit gets lists of its own.
        auto& icons = edited.buttonPadSettings.icons;
        icons.customOn = std::make_shared<vnk::IconList>(*icons.customOn);
        icons.customOff = std::make_shared<vnk::IconList>(*icons.customOff);
        c.edit(edited);
        EXPECT_EQ(Lines(CompareConfigurations(base, edited)), c.lines);

        // The text dump changes in the same settings, so git diff shows the same edit.
        const std::vector<std::string> editedText = Lines(DescribeConfiguration(edited));
        const std::set<std::string> before(baseText.begin(), baseText.end());
        EXPECT_TRUE(std::any_of(editedText.begin(), editedText.end(),
                                [&](const std::string& line) { return !before.count(line); }));
    }
}

TEST(VnkDiff, TheSameConfigurationHasNoDifferences) {
    const SystemConfiguration base = Base();
    EXPECT_TRUE(CompareConfigurations(base, base).empty());
    // Equal pictures in lists of their own are no difference either.
    SystemConfiguration copy = base;
    copy.buttonPadSettings.icons.customOn =
        std::make_shared<vnk::IconList>(*base.buttonPadSettings.icons.customOn);
    EXPECT_TRUE(CompareConfigurations(base, copy).empty());
    EXPECT_TRUE(CompareConfigurations(SystemConfiguration(), SystemConfiguration()).empty());
}

TEST(VnkDiff, ValuesDecideNotTexts) {
    // Rank 11 reads "Level 12 (Lowest)" with one module and "Level 12" with two: only the module
    // count differs.
    SystemConfiguration one;
    SystemConfiguration two;
    two.systemSettings.twoModules = 1;
    EXPECT_EQ(Lines(CompareConfigurations(one, two)),
              std::vector<std::string>{"switch modules: 1 -> 2"});
}

TEST(VnkDumpText, ListsEverySettingOnceInAFixedOrder) {
    const SystemConfiguration c = Base();
    const std::vector<std::string> text = Lines(DescribeConfiguration(c));
    // System 3, outputs 24 x 7, pad 3, buttons 60 x 2, custom icons 1 + 3.
    EXPECT_EQ(text.size(), 3u + 24 * 7 + 3 + 60 * 2 + 1 + 3);
    EXPECT_EQ(text[0], "switch modules: 1");
    EXPECT_EQ(text[1], "current limit: 80A");
    EXPECT_EQ(text[2], "button pages: 2");
    EXPECT_EQ(text[3], "High 1: power state Run when Ignition is on");
    EXPECT_EQ(text[5], "High 1: priority Level 1 (Highest)");
    const auto has = [&](const std::string& line) {
        return std::find(text.begin(), text.end(), line) != text.end();
    };
    EXPECT_TRUE(has("High 7: timeout Disabled (not in use)"));
    EXPECT_TRUE(has("page 1 button 12: drives Low 6"));
    EXPECT_TRUE(has("page 2 button 5: icon Fan"));
    EXPECT_TRUE(has("page 3 button 1: drives nothing (not in use)"));
    EXPECT_TRUE(has("custom icons: 3"));
    EXPECT_EQ(text.back().rfind("custom icon 3: pictures on ", 0), 0u) << text.back();
    // Every line is unique, so a textconv diff pins each change to one setting.
    EXPECT_EQ(std::set<std::string>(text.begin(), text.end()).size(), text.size());
}

}  // namespace
