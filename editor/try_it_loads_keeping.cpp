#include "try_it_loads_keeping.h"

#include "editing_session.h"

namespace vnk::editor {

std::string TryItLoadsKey(const EditingSession& session) {
    return session.filePath();
}

void RunWithKeptLoads(EditingSession& session, const std::string& kept) {
    session.tryIt().restoreLoads(TryItLoadsKey(session).empty() ? std::string() : kept);
}

std::optional<std::string> TryItLoadsToKeep(EditingSession& session) {
    if (TryItLoadsKey(session).empty()) return std::nullopt;
    return session.tryIt().loadsRecord();
}

}  // namespace vnk::editor
