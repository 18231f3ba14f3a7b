#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "observation.h"
#include "scenario_table.h"

namespace vnk::scenarios {

// The session's run of the table, for the faces' runners to compare with: JSON lines, one per
// step of every scenario (step 0 the start, with the number of steps the table gives it), each
// with the step's words and parsed action, its expectations, what the session showed after it,
// for a save the bytes (base64) and, where the session could not do the step, the problem; then
// a last line {"end": true, "scenarios": N}. The browser's runner reads the steps from here
// rather than parsing the table a second time. A run that stopped early, or a file cut short,
// shows as fewer lines than the table's steps or no last line.
void WriteReference(std::ostream& out, const std::vector<Scenario>& scenarios,
                    const std::vector<std::vector<StepResult>>& runs);

struct ReferenceRun {
    int tableSteps = 0;  // the steps of the scenario in the table
    std::vector<StepResult> steps;
};

struct Reference {
    std::vector<std::string> order;  // the scenarios' names, as the table has them
    std::map<std::string, ReferenceRun> scenarios;
    bool ended = false;  // the last line came, and counted the scenarios there are
};

// Throws std::runtime_error for a file it cannot read.
Reference ReadReference(const std::filesystem::path& path);

// Everything that keeps `reference` from being the whole run of `table`: scenarios missing or
// not in the table, steps the session did not run, problems it had, the file cut short.
std::vector<std::string> IncompleteReference(const Reference& reference,
                                             const std::vector<Scenario>& table);

}  // namespace vnk::scenarios
