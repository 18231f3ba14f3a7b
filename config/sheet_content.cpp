/*
 * Builds the full text of the installer's sheet from one configuration, without drawing anything.
 * DescribeSheet fills the heading, the pad pages and the output table in turn, taking the words
 * for values from the setting names and the lists of outputs and buttons from the helpers above
 * it. Both directions of the button wiring appear: outputs under each key, and buttons beside each
 * output.
 */
#include "sheet_content.h"

#include <algorithm>

#include "editor_texts.h"
#include "setting_names.h"

namespace vnk {

namespace {

constexpr const char* kEnDash = "\u2013";
constexpr const char* kEmDash = "\u2014";

// The separator depends on the text so far, so an empty first part would get none; the callers
// here pass only non-empty parts.
std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

std::string NumberRuns(const std::vector<int>& numbers) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        // A difference of 2 means three numbers. For 1, 2, 3, 5 the first run ends at j = 2 and
        // gives one joined part, then 5 stands alone; a pair such as 1, 2 stays two parts.
        if (j - i >= 2)
            parts.push_back(std::to_string(numbers[i]) + kEnDash + std::to_string(numbers[j]));
        else
            for (std::size_t k = i; k <= j; ++k)
                parts.push_back(std::to_string(numbers[k]));
        i = j + 1;
    }
    return Join(parts, ", ");
}

std::string DrivenOutputsUnderButton(const PadButton& button, bool twoModules) {
    std::vector<std::string> parts;
    for (int low = 0; low < 2; ++low) {
        std::vector<int> numbers;
        // With one module the count stops at 6, so a flag set for an output of the second module
        // is not shown. For low = 1 and n = 4 the index is 15, Low 4.
        for (int n = 1; n <= (twoModules ? 12 : 6); ++n)
            if (button.drivesOutput[12 * low + n - 1]) numbers.push_back(n);
        if (!numbers.empty()) parts.push_back((low ? "Low " : "High ") + NumberRuns(numbers));
    }
    return Join(parts, ", ");
}

int SheetPagesDrawn(const ButtonPadSettings& pad) {
    // A page count of 0 gives 1, and one above 5 gives 5, which keeps loops over buttonPages
    // within the array. The explicit int is needed because pageCount is a single byte and the
    // bounds are ints.
    return std::clamp<int>(pad.pageCount, 1, kPageCount);
}

std::string DrivingButtons(const ButtonPadSettings& pad, int output) {
    std::vector<std::string> pages;
    for (int p = 0; p < SheetPagesDrawn(pad); ++p) {
        std::vector<std::string> buttons;
        for (int b = 0; b < kButtonsPerPage; ++b)
            if (pad.buttonPages[p][b].drivesOutput[output])
                buttons.push_back(std::to_string(b + 1));
        if (!buttons.empty())
            pages.push_back("page " + std::to_string(p + 1) + ": " + Join(buttons, ", "));
    }
    // Pages with no matching button add nothing, so an empty list means that no drawn page drives
    // this output.
    return pages.empty() ? kEmDash : Join(pages, "; ");
}

// Two modules give 0..5, 12..17, 6..11, 18..23. The second module therefore starts at row 12, the
// value DescribeSheet puts in moduleBreak.
std::vector<int> SheetOutputs(bool twoModules) {
    std::vector<int> outputs;
    for (int module = 0; module < (twoModules ? 2 : 1); ++module) {
        for (int n = 1; n <= 6; ++n)
            outputs.push_back(OutputIndex(false, module, n));
        for (int n = 1; n <= 6; ++n)
            outputs.push_back(OutputIndex(true, module, n));
    }
    return outputs;
}

SheetContent DescribeSheet(const SystemConfiguration& c) {
    const SystemSettings& system = c.systemSettings;
    const ButtonPadSettings& pad = c.buttonPadSettings;
    // Any value but 0 counts as two modules here, so a stored 2 lists all 24 outputs while the
    // system line reads "value 2".
    const bool two = system.twoModules != 0;
    SheetContent sheet;
    sheet.heading = "CORVANE CONFIGURATION";
    // A value the window has no entry for is shown as it is stored.
    const std::string modules = system.twoModules <= 1
                                    ? std::to_string(system.twoModules + 1)
                                    : "value " + std::to_string(system.twoModules);
    // The page count is printed as stored, so it can read 0 although one page is drawn.
    sheet.systemLine = "Switch modules: " + modules +
                       "     Current limit: " + CurrentLimitText(system.currentLimitStep) +
                       "     Button pages: " + std::to_string(pad.pageCount) +
                       "     Custom icons: " + std::to_string(pad.icons.CustomCount());

    sheet.padCaption = "15 BUTTON PAD";
    for (int p = 0; p < SheetPagesDrawn(pad); ++p) {
        SheetPage page;
        page.pageKey = PageKeyLabel(p + 1, pad.pageCount);
        for (const PadButton& button : pad.buttonPages[p]) {
            const std::string driven = DrivenOutputsUnderButton(button, two);
            page.keys.push_back({button.icon, driven.empty() ? kEmDash : driven});
        }
        sheet.pages.push_back(std::move(page));
    }

    sheet.outputsCaption = "OUTPUTS";
    sheet.columns = {"Output",          "Power State",       "Function",
                     "Priority",        "Open Circuit Test", "Timeout",
                     "Memorised state", "Driven by buttons"};
    sheet.outputs = SheetOutputs(two);
    sheet.moduleBreak = two ? 12 : 0;
    for (int output : sheet.outputs) {
        const OutputSettings& o = system.outputs[output];
        // Cells must keep the order of the columns above, and rows that of sheet.outputs, so that
        // row r describes outputs[r]. A second value in a cell sets greyed; the others keep false.
        sheet.rows.push_back({{OutputName(output)},
                              {PowerStateText(o.powerState)},
                              {FunctionText(o.function)},
                              {PriorityLevelText(o.priority, two)},
                              {OpenCircuitTestText(o.openCircuitTestOff)},
                              {TimeoutText(o.timeout), !TimeoutApplies(o)},
                              {MemorisedStateText(o.memorisedState), !MemorisedStateApplies(o)},
                              {DrivingButtons(pad, output)}});
    }
    sheet.footnote =
        "Grey: a setting the editor greys out for this output's function or power state.";
    // The wiring part is left at its defaults, without rows, which stands for no plan.
    return sheet;
}

}  // namespace vnk
