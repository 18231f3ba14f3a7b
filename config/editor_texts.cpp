/*
 * Builds the editor's sentences and labels around numbers, file names and reasons, picks the
 * message for a failed load or save, and times the help texts. No state is kept, so call order
 * does not matter. Numbers are printed as given, so pages, buttons and modules must already count
 * from 1; only CustomIconTileName adds 1 itself. Both recovery questions take their time of day
 * from ClockTime.
 */
#include "editor_texts.h"

#include <algorithm>

namespace vnk {

// Code 2 has a text for a load and another for a save, code 3 only for a save. Everything else, 0
// included, gets the general text, so ask only after a failure.
std::string_view FileErrorMessage(int code, bool saving) {
    if (saving && code == 2) return "An error occurred whilst attempting to write the file";
    if (saving && code == 3) return "An error occurred opening the file";
    if (!saving && code == 2) return "An error occurred whilst accessing the file";
    return "An error occurred";
}

int HelpDisplayMilliseconds(const HelpHint& hint) {
    // The "Power State" hint has two lines of 20 characters, each with two more for its line end:
    // 44 characters give 2860 ms.
    return 65 * static_cast<int>(hint.description.size());
}

std::string IconInUseMessage(int page, int button) {
    // The sentence names the button first, the parameters the page first; both are ints, so
    // swapped arguments would still compile.
    return "Icon in use for button " + std::to_string(button) + " on page " + std::to_string(page) +
           ". Please change the icon before deleting.";
}

std::string ModuleCountName(int modules) {
    return "Switch modules: " + std::to_string(modules);
}

std::string CurrentLimitName(std::string_view limitText) {
    return "Current limit: " + std::string(limitText);
}

std::string SwitchModuleName(int module) {
    return "Switch module " + std::to_string(module);
}

std::string CompareFilesLine(std::string_view a, std::string_view b) {
    return "A: " + std::string(a.empty() ? "the open configuration" : a) +
           "  \u00b7  B: " + std::string(b);
}

std::string OutputTilesName(int module) {
    return "Outputs of switch module " + std::to_string(module);
}

std::string PadButtonsName(int page) {
    return "Buttons of page " + std::to_string(page);
}

std::string PadButtonName(int button) {
    return "Button " + std::to_string(button);
}

std::string PageKeyLabel(int page, int pageCount) {
    return "Page " + std::to_string(page) + " of " + std::to_string(pageCount);
}

std::string HelpButtonName(std::string_view listLabel) {
    return "What is " + std::string(listLabel) + "?";
}

std::string CustomIconTileName(int slot) {
    return "Custom icon " + std::to_string(slot + 1);
}

namespace {

// "14:02"
std::string ClockTime(int hour, int minute) {
    const auto twoDigits = [](int value) {
        // Keeps the value to two digits: 7 gives "07", 120 gives "99" and -3 gives "00".
        value = std::clamp(value, 0, 99);
        // The braces make a string of these two characters; parentheses would take the first as a
        // repeat count.
        return std::string{static_cast<char>('0' + value / 10),
                           static_cast<char>('0' + value % 10)};
    };
    return twoDigits(hour) + ":" + twoDigits(minute);
}

}  // namespace

std::string RecoveryQuestion(std::string_view fileName, int hour, int minute) {
    const std::string what = fileName.empty() ? "the new configuration" : std::string(fileName);
    return "Restore the unsaved changes to " + what + " from " + ClockTime(hour, minute) + "?";
}

std::string RecoveryQuestionAfterDownload(int hour, int minute) {
    return "Restore the downloaded configuration as it was at " + ClockTime(hour, minute) + "?";
}

std::string RecoverySetAsideReason(std::string_view keptAs, std::string_view why) {
    return std::string(keptAs) + " (" + std::string(why) + ")";
}

std::string PlanNotOverwrittenReason(std::string_view planFileName) {
    return std::string(planFileName) +
           " was refused when the file was opened and is not overwritten; move it away, or save "
           "under another name";
}

std::string PlanSavedConfigurationNotReason(std::string_view reason) {
    return "the wiring plan was saved, the configuration not: " + std::string(reason);
}

std::string RecoveryRefusal(std::string_view why) {
    // The full stop is added here, so the reason should come without one.
    return "The unsaved changes cannot be restored: " + std::string(why) + ".";
}

}  // namespace vnk
