// What the "Corvane Units" page shows.
#include "editing_session.h"
#include "editor_texts.h"
#include "setting_names.h"

namespace vnk::editor {

UnitsPageState EditingSession::unitsPage() const {
    const SystemSettings& system = configuration_.systemSettings;
    UnitsPageState state;
    state.moduleCount = system.twoModules == 1 ? 2 : 1;
    state.moduleCountText = std::to_string(state.moduleCount);
    state.moduleCountName = ModuleCountName(state.moduleCount);
    // "−" and "+" at their bounds still count as a change; they are never disabled.
    state.canFewerModules = state.moduleCount == 2;
    state.canMoreModules = state.moduleCount == 1;
    state.currentLimitStep = system.currentLimitStep;
    state.maxCurrentLimitStep = configuration_.MaxCurrentLimitStep();
    state.currentLimitText = CurrentLimitText(system.currentLimitStep);
    state.currentLimitName = CurrentLimitName(state.currentLimitText);
    state.canLowerLimit = system.currentLimitStep > 0;
    state.canRaiseLimit = system.currentLimitStep < state.maxCurrentLimitStep;
    for (const VehiclePreset& preset : kVehiclePresets)
        state.presets.push_back(
            {std::string(preset.name), preset.step, preset.step == system.currentLimitStep});
    return state;
}

}  // namespace vnk::editor
