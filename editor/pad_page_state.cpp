// What the "15 Button Pad Controller" page shows: the keypad's page, the output map of the
// selected button and the icon library.
#include "editing_session.h"
#include "editor_texts.h"
#include "icon_set.h"
#include "plan_warnings.h"
#include "setting_names.h"
#include "wiring_texts.h"

namespace vnk::editor {

namespace {

// The output map's tick boxes: the left three columns the module's high outputs (slots 0..5),
// the right three its low outputs (slots 6..11), in two rows.
constexpr int kMapSlots[12] = {0, 1, 2, 6, 7, 8, 3, 4, 5, 9, 10, 11};

}  // namespace

std::string LibraryIconName(int icon) {
    if (icon >= kFirstCustomIcon) return CustomIconTileName(icon - kFirstCustomIcon);
    if (icon == 0) return "blank";
    return std::string(BuiltInIconName(icon));
}

PadPageState EditingSession::padPage() const {
    const ButtonPadSettings& pad = configuration_.buttonPadSettings;
    PadPageState state;
    state.page = selection_.padPage;
    state.pageCount = pad.pageCount;
    state.pageKeyText = PageKeyLabel(selection_.padPage + 1, pad.pageCount);
    state.buttonsName = PadButtonsName(selection_.padPage + 1);
    state.selectedButton = selection_.button;
    const auto& buttons = pad.buttonPages[selection_.padPage];
    for (int button = 0; button < kButtonsPerPage; ++button) {
        const int icon = buttons[button].icon;
        state.keys.push_back({button, PadButtonName(button + 1), icon, LibraryIconName(icon),
                              button == selection_.button});
    }
    state.canPreviousPage = selection_.padPage > 0;
    state.canNextPage = selection_.padPage + 1 < pad.pageCount;
    state.pageCountMenu = std::string(kButtonPagesMenu);
    for (int count = 1; count <= kPageCount; ++count)
        state.pageCounts.push_back(count);
    state.module = selection_.module;
    state.moduleCount = configuration_.systemSettings.twoModules == 1 ? 2 : 1;
    state.outputMapCaption = std::string(kOutputMapCaption);
    const PadButton& selected = buttons[selection_.button];
    for (int slot : kMapSlots) {
        const int output = OutputAtSlot(selection_.module, slot);
        state.ticks.push_back(
            {output, OutputName(output), slot < 6, selected.drivesOutput[output] != 0,
             wiring::NamedOutputText(OutputName(output), plan_.outputs[output].name)});
    }
    state.libraryHeader = std::string(kIconLibraryHeader);
    const int count = pad.icons.IconCount();
    for (int icon = 1; icon <= count; ++icon)
        state.library.push_back({icon, LibraryIconName(icon), icon == selected.icon});
    for (const wiring::KeyOverLimit& key : wiring::KeysOverLimit(configuration_, plan_))
        if (key.page == selection_.padPage + 1 && key.button == selection_.button + 1)
            state.loadWarning = wiring::KeyOverLimitText(key.page, key.button, key.amps,
                                                         wiring::LimitAmps(configuration_));
    return state;
}

}  // namespace vnk::editor
