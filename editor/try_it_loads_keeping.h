#pragma once

#include <optional>
#include <string>

namespace vnk::editor {

class EditingSession;

// The loads "Try it" runs each file with belong to this computer, not to the file: a face keeps
// them in its own storage under the file's name as the face named it. A new document has no
// file: it runs with the start's loads and keeps none.

// The name the open file's loads are kept under; "" when none are kept (a new document).
std::string TryItLoadsKey(const EditingSession& session);
// After New, a load or a restore: "Try it" runs with the plan's loads and, for outputs whose
// load the plan leaves unset, with `kept`, what the face stored under the session's key (taken
// into the plan, not as an edit; ignored for a new document).
void RunWithKeptLoads(EditingSession& session, const std::string& kept);
// After a save or a load set in "Try it": the record to store under the session's key, or
// nothing when there is no file to keep it for.
std::optional<std::string> TryItLoadsToKeep(EditingSession& session);

}  // namespace vnk::editor
