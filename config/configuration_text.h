#pragma once

#include <string>
#include <vector>

#include "system_configuration.h"

namespace vnk {

// A configuration in the editor's words, one setting a line ("High 3: function Latched - On/Off"),
// and the differences between two configurations in the same words.

// What one setting of a configuration reads.
struct SettingLine {
    std::string subject;  // "High 3", "page 2 button 5", "current limit"
    std::string field;    // "function", "icon", "drives"; empty when the subject is the setting
    // The value as the editor shows it; what the file holds beyond that is said in brackets: a
    // current limit above what the modules allow, outputs of a missing module a button drives.
    std::string text;
    bool inUse = true;  // false for outputs of a missing module and pages beyond the count

    std::string Line() const;
};

// One difference between two configurations.
struct Difference {
    std::string subject;
    std::string field;
    // A setting that changed reads before -> after; a custom icon added, removed or redrawn has a
    // `change` instead ("added", "removed", "pictures differ", "on picture differs",
    // "off picture differs") and, for pictures, the number of its 5,625 pixels that differ.
    std::string before;
    std::string after;
    std::string change;
    int pixels = 0;
    bool inUse = true;  // false when the setting is in use in neither configuration

    std::string Line() const;
};

// Every setting of `configuration`, in a fixed order: the system, the outputs by index, the pad,
// every button of every page, the custom icons (each by the CRC-32 of its two pictures).
std::vector<SettingLine> DescribeConfiguration(const SystemConfiguration& configuration);

// The settings whose values differ, in the same order; empty when the two are the same.
std::vector<Difference> CompareConfigurations(const SystemConfiguration& a,
                                              const SystemConfiguration& b);

}  // namespace vnk
