/*
 * Checks the two settings blocks and describes the first value that fails, or returns an empty
 * string. The two Validate functions only ask whether that text is empty, so the verdict and the
 * message cannot disagree. Outputs are checked field by field before duplicate priorities are
 * looked for, because the duplicate check uses the priority as an array index.
 */
#include <array>
#include <string>

#include "setting_names.h"
#include "system_configuration.h"

namespace vnk {

namespace {

std::string OutputProblem(int index, const char* field, std::int32_t value) {
    return OutputName(index) + ": " + field + " " + std::to_string(value) + " out of range";
}

}  // namespace

// Settings are named as `vnk dump --text` names them. All comparisons are unsigned, as the
// fields are read from single bytes of a file.
std::string SystemSettingsProblem(const SystemSettings& settings) {
    // Both arrays are indexed by rank: how many outputs hold it, and the first output that does.
    std::array<int, kOutputCount> holders{};
    std::array<int, kOutputCount> holder{};
    for (int i = 0; i < kOutputCount; ++i) {
        const OutputSettings& o = settings.outputs[i];
        // The cast turns a negative value into a huge one, so a single comparison rejects both
        // ends: -1 becomes 4294967295.
        if (static_cast<std::uint32_t>(o.powerState) >= 2)
            return OutputProblem(i, "power state", o.powerState);
        if (static_cast<std::uint32_t>(o.function) >= 9)
            return OutputProblem(i, "function", o.function);
        if (static_cast<std::uint32_t>(o.priority) >= 24)
            return OutputProblem(i, "priority", o.priority);
        if (static_cast<std::uint32_t>(o.timeout) >= 7)
            return OutputProblem(i, "timeout", o.timeout);
        if (static_cast<std::uint32_t>(o.memorisedState) >= 2)
            return OutputProblem(i, "memorised state", o.memorisedState);
        // The range check on priority above must come first, as it keeps this index within the
        // arrays. Only the first output to claim a rank is stored.
        if (holders[o.priority]++ == 0) holder[o.priority] = i;
    }
    if (settings.twoModules > 1)
        return "switch modules value " + std::to_string(settings.twoModules) + " out of range";
    // 24 outputs for 24 ranks: a rank held twice always leaves another one free.
    for (int i = 0; i < kOutputCount; ++i) {
        const int rank = settings.outputs[i].priority;
        // If High 4 and High 8 (indexes 3 and 7) both hold rank 3, i = 3 is skipped as the stored
        // holder and i = 7 reports that they share Level 4.
        if (holders[rank] > 1 && holder[rank] != i)
            return OutputName(holder[rank]) + " and " + OutputName(i) + " share priority " +
                   PriorityLevelText(rank, settings.twoModules == 1);
    }
    return {};
}

std::string ButtonPadSettingsProblem(const ButtonPadSettings& settings) {
    if (settings.padReservedA >= 2)
        return "pad reserved A " + std::to_string(settings.padReservedA) + " out of range";
    if (settings.padReservedB >= 10)
        return "pad reserved B " + std::to_string(settings.padReservedB) + " out of range";
    if (settings.padReservedC >= 10)
        return "pad reserved C " + std::to_string(settings.padReservedC) + " out of range";
    // Zero pages pass; SheetPagesDrawn still draws page 1 for them.
    if (settings.pageCount >= 6)
        return "button pages " + std::to_string(settings.pageCount) + " out of range";
    const int customCount = static_cast<int>(settings.icons.customOn->size());
    const int bound = kBuiltInIconCount + customCount;
    for (int p = 0; p < kPageCount; ++p) {
        for (int b = 0; b < kButtonsPerPage; ++b) {
            const std::int32_t icon = settings.buttonPages[p][b].icon;
            // Two custom icons make the bound 66, so 66 passes and 67 fails. The fixed limit takes
            // over from 61 custom icons, where the bound reaches 125. Pages beyond pageCount are
            // checked too.
            if (icon >= 125 || icon > bound)
                return "page " + std::to_string(p + 1) + " button " + std::to_string(b + 1) +
                       ": icon " + std::to_string(icon) + " names no icon (" +
                       std::to_string(customCount) + " custom icons)";
        }
    }
    return {};
}

bool ValidateSystemSettings(const SystemSettings& settings) {
    return SystemSettingsProblem(settings).empty();
}

bool ValidateButtonPadSettings(const ButtonPadSettings& settings) {
    return ButtonPadSettingsProblem(settings).empty();
}

}  // namespace vnk
