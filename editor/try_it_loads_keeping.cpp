#include "try_it_loads_keeping.h"

#include "editing_session.h"

namespace vnk::editor {

std::string TryItLoadsKey(const EditingSession& session) {
    return session.filePath();
}

void RunWithKeptLoads(EditingSession& session, const std::string& kept) {
    // The plan's loads come first; what the face kept fills in the loads the plan leaves unset.
    session.takeTryItLoadsRecord(TryItLoadsKey(session).empty() ? std::string() : kept);
}

std::optional<std::string> TryItLoadsToKeep(EditingSession& session) {
    if (TryItLoadsKey(session).empty()) return std::nullopt;
    return session.tryIt().loadsRecord();
}

}  // namespace vnk::editor
