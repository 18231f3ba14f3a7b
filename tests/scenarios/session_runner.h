#pragma once

#include <filesystem>
#include <vector>

#include "editing_session.h"
#include "observation.h"
#include "scenario_table.h"

namespace vnk::scenarios {

// What the session says the user sees: the title, the modified state, undo and redo, the tab
// and the state of the page that tab shows (Try it's follows the edits as it is read).
Observation ObserveSession(editor::EditingSession& session);

// Runs a scenario on a fresh session, step by step as the faces' controls would call it. Files
// named in steps are found under `sourceDir`; saved files are named as if they were written in
// `saveDir` (nothing is written).
std::vector<StepResult> RunOnSession(const Scenario& scenario,
                                     const std::filesystem::path& sourceDir,
                                     const std::filesystem::path& saveDir);

}  // namespace vnk::scenarios
