// What the Outputs page shows: the tiles of the module shown and the six lists of the selected
// output.
#include <span>

#include "editing_session.h"
#include "editor_texts.h"
#include "setting_names.h"
#include "wiring_texts.h"

namespace vnk::editor {

namespace {

std::vector<std::string> Entries(std::span<const std::string_view> texts) {
    return {texts.begin(), texts.end()};
}

OutputListState List(int index, std::string field, std::vector<std::string> entries, int value,
                     bool enabled) {
    OutputListState list;
    list.field = std::move(field);
    list.label = std::string(kOutputListLabels[index]);
    list.helpName = HelpButtonName(kOutputListLabels[index]);
    list.entries = std::move(entries);
    // A value the list has no entry for selects none.
    if (value >= 0 && value < static_cast<int>(list.entries.size())) {
        list.selected = value;
        list.selectedText = list.entries[value];
    }
    list.enabled = enabled;
    return list;
}

}  // namespace

OutputsPageState EditingSession::outputsPage() const {
    const SystemSettings& system = configuration_.systemSettings;
    const bool two = system.twoModules == 1;
    OutputsPageState state;
    state.module = selection_.module;
    state.moduleCount = two ? 2 : 1;
    state.tilesName = OutputTilesName(selection_.module + 1);
    for (int slot = 0; slot < 12; ++slot) {
        const int output = OutputAtSlot(selection_.module, slot);
        const std::string& name = plan_.outputs[output].name;
        state.tiles.push_back({slot, output, OutputName(output), slot < 6,
                               slot == selection_.outputSlot, name,
                               wiring::NamedOutputText(OutputName(output), name)});
    }
    state.selectedSlot = selection_.outputSlot;
    state.selectedOutput = OutputAtSlot(selection_.module, selection_.outputSlot);
    const OutputSettings& o = system.outputs[state.selectedOutput];
    std::vector<std::string> levels;
    for (int rank = 0; rank < (two ? 24 : 12); ++rank)
        levels.push_back(PriorityLevelText(rank, two));
    state.lists.push_back(List(0, "powerState", Entries(kPowerStateTexts), o.powerState, true));
    state.lists.push_back(List(1, "function", Entries(kFunctionTexts), o.function, true));
    state.lists.push_back(List(2, "priority", std::move(levels), o.priority, true));
    state.lists.push_back(
        List(3, "openCircuitTest", Entries(kOpenCircuitTestTexts), o.openCircuitTestOff, true));
    state.lists.push_back(List(4, "timeout", Entries(kTimeoutTexts), o.timeout, TimeoutApplies(o)));
    state.lists.push_back(List(5, "memorisedState", Entries(kMemorisedStateTexts), o.memorisedState,
                               MemorisedStateApplies(o)));
    state.plan = outputPlan(state.selectedOutput);
    return state;
}

}  // namespace vnk::editor
