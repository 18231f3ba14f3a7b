/*
 * Turns a configuration into readable lines and finds where two configurations differ. Both jobs
 * start from Settings, which builds a list of entries, each holding its words and a raw number.
 * DescribeConfiguration keeps the words and adds a checksum line for each custom icon.
 * CompareConfigurations pairs two such lists by position and goes by the numbers, then compares
 * the icon pictures pixel by pixel. The pairing holds only while the list's length and order do
 * not depend on the configuration.
 */
#include "configuration_text.h"

#include <cstdint>
#include <cstdio>
#include <functional>

#include "crc32.h"
#include "setting_names.h"

namespace vnk {

namespace {

constexpr int kPicturePixels = IconBitmap::kSize * IconBitmap::kSize;

// One setting: its words, and the value that decides whether two configurations differ in it.
// Texts alone would not do: "Level 12" reads differently with one module, and an icon's name
// depends on the number of custom icons.
struct Setting {
    SettingLine line;
    // 64 bits wide because the entry for what a button drives packs one bit per output into it.
    std::int64_t value = 0;
};

// Bit k stands for output k, so a button driving outputs 0 and 3 gives 1 + 8 = 9.
std::int64_t DrivenMask(const PadButton& button) {
    std::int64_t mask = 0;
    for (int k = 0; k < kOutputCount; ++k)
        if (button.drivesOutput[k]) mask |= std::int64_t{1} << k;
    return mask;
}

// The outputs a button drives as the editor's pad shows them: with one module the boxes of the
// second module's outputs are hidden, so outputs of it that the file still names are told apart.
std::string DrivesText(const PadButton& button, bool twoModules) {
    std::string shown;
    std::string hidden;
    for (int k = 0; k < kOutputCount; ++k) {
        if (!button.drivesOutput[k]) continue;
        std::string& list = OutputInUse(k, twoModules) ? shown : hidden;
        if (!list.empty()) list += ", ";
        list += OutputName(k);
    }
    // A button whose outputs all belong to the missing module reads "nothing (also ..., not in
    // use)", so what the file holds still shows.
    std::string text = shown.empty() ? "nothing" : shown;
    if (!hidden.empty()) text += " (also " + hidden + ", not in use)";
    return text;
}

// The limit the editor shows: a step above what the modules allow is shown, and saved, as the
// highest one they allow.
std::string CurrentLimitShown(const SystemConfiguration& c) {
    const std::int32_t step = c.systemSettings.currentLimitStep;
    const int most = c.MaxCurrentLimitStep();
    // Only the words are capped. Settings keeps the raw step as the value, so two files with
    // different steps above the maximum still count as different.
    if (step <= most) return CurrentLimitText(step);
    return CurrentLimitText(most) + " (" + CurrentLimitText(step) + " in the file, more than " +
           (c.systemSettings.twoModules == 1 ? "two modules allow" : "one module allows") + ")";
}

// Every setting but the custom icons' pictures, in the order of the text.
std::vector<Setting> Settings(const SystemConfiguration& c) {
    // Outputs of a missing module and pages beyond the count are marked as not in use but never
    // skipped. Leaving them out would shift later entries, and CompareConfigurations would then
    // pair unrelated settings.
    const SystemSettings& system = c.systemSettings;
    const ButtonPadSettings& pad = c.buttonPadSettings;
    const bool two = system.twoModules != 0;
    std::vector<Setting> settings;
    const auto add = [&settings](std::string subject, std::string field, std::string text,
                                 std::int64_t value, bool inUse = true) {
        settings.push_back({{std::move(subject), std::move(field), std::move(text), inUse}, value});
    };

    // The stored number is one less than the module count: 0 reads "1" and 1 reads "2". A larger
    // one such as 5 reads "value 5", yet `two` still treats it as two modules.
    const std::string modules = system.twoModules <= 1
                                    ? std::to_string(system.twoModules + 1)
                                    : "value " + std::to_string(system.twoModules);
    add("switch modules", "", modules, system.twoModules);
    add("current limit", "", CurrentLimitShown(c), system.currentLimitStep);
    add("button pages", "", std::to_string(pad.pageCount), pad.pageCount);

    for (int k = 0; k < kOutputCount; ++k) {
        const OutputSettings& o = system.outputs[k];
        const std::string name = OutputName(k);
        const bool inUse = OutputInUse(k, two);
        add(name, "power state", PowerStateText(o.powerState), o.powerState, inUse);
        add(name, "function", FunctionText(o.function), o.function, inUse);
        add(name, "priority", PriorityLevelText(o.priority, two), o.priority, inUse);
        add(name, "open circuit test", OpenCircuitTestText(o.openCircuitTestOff),
            o.openCircuitTestOff, inUse);
        add(name, "timeout", TimeoutText(o.timeout), o.timeout, inUse);
        add(name, "memorised state", MemorisedStateText(o.memorisedState), o.memorisedState, inUse);
        add(name, "reserved byte", std::to_string(o.reservedByte), o.reservedByte, inUse);
    }

    add("pad reserved A", "", std::to_string(pad.padReservedA), pad.padReservedA);
    add("pad reserved B", "", std::to_string(pad.padReservedB), pad.padReservedB);
    add("pad reserved C", "", std::to_string(pad.padReservedC), pad.padReservedC);
    const int customCount = pad.icons.CustomCount();
    for (int p = 0; p < kPageCount; ++p) {
        const bool inUse = p < pad.pageCount;
        for (int b = 0; b < kButtonsPerPage; ++b) {
            const PadButton& button = pad.buttonPages[p][b];
            const std::string name =
                "page " + std::to_string(p + 1) + " button " + std::to_string(b + 1);
            add(name, "icon", IconName(button.icon, customCount), button.icon, inUse);
            add(name, "drives", DrivesText(button, two), DrivenMask(button), inUse);
        }
    }
    add("custom icons", "", std::to_string(customCount), customCount);
    return settings;
}

std::string Hex(std::uint32_t value) {
    // Eight digits and the terminating zero; the padding makes 0x1a2b read 00001a2b.
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::uint32_t PictureCrc(const IconBitmap& picture) {
    return ComputeCrc32(picture.pixels.data(), static_cast<std::uint32_t>(picture.pixels.size()),
                        0);
}

// Pixels (three bytes each) where the two pictures differ, and whether any do.
int DifferentPixels(const IconBitmap& a, const IconBitmap& b, std::vector<bool>& marks) {
    // Marks are set but never cleared, so passing the same vector for two pairs of pictures
    // collects the pixels that differ in either. It must already hold kPicturePixels entries.
    int count = 0;
    for (int i = 0; i < kPicturePixels; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 3;
        if (a.pixels[at] != b.pixels[at] || a.pixels[at + 1] != b.pixels[at + 1] ||
            a.pixels[at + 2] != b.pixels[at + 2]) {
            ++count;
            marks[i] = true;
        }
    }
    return count;
}

std::string CustomIconName(int slot) {
    return "custom icon " + std::to_string(slot + 1);
}

}  // namespace

std::string SettingLine::Line() const {
    std::string line = subject + ": ";
    if (!field.empty()) line += field + " ";
    line += text;
    if (!inUse) line += " (not in use)";
    return line;
}

std::string Difference::Line() const {
    std::string line = subject + ": ";
    // A non-empty `change` selects the form without before and after. `pixels` stays 0 for an
    // added or removed icon, which drops the bracket.
    if (!change.empty()) {
        line += change;
        if (pixels > 0)
            line +=
                " (" + GroupedNumber(pixels) + " of " + GroupedNumber(kPicturePixels) + " pixels)";
    } else {
        if (!field.empty()) line += field + " ";
        line += before + " -> " + after;
    }
    if (!inUse) line += " (not in use)";
    return line;
}

std::vector<SettingLine> DescribeConfiguration(const SystemConfiguration& configuration) {
    std::vector<SettingLine> lines;
    for (Setting& setting : Settings(configuration))
        lines.push_back(std::move(setting.line));
    const IconSet& icons = configuration.buttonPadSettings.icons;
    for (int k = 0; k < icons.CustomCount(); ++k)
        lines.push_back({CustomIconName(k), "pictures",
                         "on " + Hex(PictureCrc((*icons.customOn)[k])) + ", off " +
                             Hex(PictureCrc((*icons.customOff)[k]))});
    return lines;
}

std::vector<Difference> CompareConfigurations(const SystemConfiguration& a,
                                              const SystemConfiguration& b) {
    std::vector<Difference> differences;
    const std::vector<Setting> before = Settings(a);
    const std::vector<Setting> after = Settings(b);
    // Both lists name the same settings in the same order.
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Values decide, not texts. When the only change is a second module, priorities may read
        // differently too, but their numbers are equal, so just "switch modules: 1 -> 2" is
        // listed.
        if (before[i].value == after[i].value) continue;
        const SettingLine& x = before[i].line;
        const SettingLine& y = after[i].line;
        // In use on either side is enough: when the page count drops from 3 to 2, a changed button
        // on page 3 is not marked as unused.
        differences.push_back({x.subject, x.field, x.text, y.text, {}, 0, x.inUse || y.inUse});
    }

    const IconSet& iconsA = a.buttonPadSettings.icons;
    const IconSet& iconsB = b.buttonPadSettings.icons;
    // Icons are matched by slot, not by picture. Removing the first of three different icons
    // therefore reports slots 1 and 2 as redrawn and slot 3 as removed.
    const int common = std::min(iconsA.CustomCount(), iconsB.CustomCount());
    for (int k = 0; k < common; ++k) {
        std::vector<bool> marks(kPicturePixels, false);
        const int on = DifferentPixels((*iconsA.customOn)[k], (*iconsB.customOn)[k], marks);
        const int off = DifferentPixels((*iconsA.customOff)[k], (*iconsB.customOff)[k], marks);
        if (on == 0 && off == 0) continue;
        Difference d;
        d.subject = CustomIconName(k);
        d.change = on == 0    ? "off picture differs"
                   : off == 0 ? "on picture differs"
                              : "pictures differ";
        // Both calls share `marks`, so a pixel that differs in both pictures counts once: 10 in
        // the on picture and 10 in the off picture with 4 in common give 16, not 20.
        d.pixels = static_cast<int>(std::count(marks.begin(), marks.end(), true));
        differences.push_back(std::move(d));
    }
    // At most one of these two loops runs, since `common` equals the smaller count.
    for (int k = common; k < iconsB.CustomCount(); ++k)
        differences.push_back({CustomIconName(k), {}, {}, {}, "added"});
    for (int k = common; k < iconsA.CustomCount(); ++k)
        differences.push_back({CustomIconName(k), {}, {}, {}, "removed"});
    return differences;
}

}  // namespace vnk
