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
// step of every scenario (step 0 the start), each with the step's words and parsed action, its
// expectations, what the session showed after it and, for a save, the bytes (base64). The
// browser's runner reads the steps from here rather than parsing the table a second time.
void WriteReference(std::ostream& out, const std::vector<Scenario>& scenarios,
                    const std::vector<std::vector<StepResult>>& runs);

// Each scenario's step results by its name; throws std::runtime_error for a file it cannot read.
std::map<std::string, std::vector<StepResult>> ReadReference(const std::filesystem::path& path);

}  // namespace vnk::scenarios
