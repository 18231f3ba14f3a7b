// The wiring plan's file for the page, bound under the entries of core_exports.h: which of the
// files given together are opened, the plan file's name, the plan picked or dropped with the
// configuration, and the text a save writes. The page only moves the files' bytes.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "crossing_wire.h"
#include "editing_session.h"
#include "opened_files.h"
#include "script_values.h"

using vnk::editor::EditingSession;

namespace {

// `names`: a JSON list of names. Anything else is no names at all.
vnk::web::Object<vnk::editor::OpenedFiles> OpenedFiles(const std::string& names, bool dropped) {
    std::vector<std::string> list;
    const nlohmann::json parsed = nlohmann::json::parse(names, nullptr, false);
    if (parsed.is_array())
        for (const nlohmann::json& name : parsed)
            if (name.is_string()) list.push_back(name.get<std::string>());
    return vnk::web::ObjectOf(vnk::editor::ChooseOpenedFiles(list, dropped));
}

// The file's bytes as they are: text that is not UTF-8 is the reader's to refuse.
vnk::web::Json<vnk::editor::Outcome> TakePlanFile(EditingSession& session, const std::string& name,
                                                  const vnk::web::Bytes& bytes) {
    const vnk::web::ScriptBytes data = vnk::web::BytesFrom(bytes.value);
    const std::string_view text(reinterpret_cast<const char*>(data.data.get()), data.size);
    return vnk::web::JsonOf(session.takePlanFile(name, text));
}

vnk::web::OrNull<std::string> PlanTextToSave(const EditingSession& session) {
    const std::optional<std::string> text = session.planTextToSave();
    if (!text) return vnk::web::Null<std::string>();
    return {emscripten::val(*text)};
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_plan_file) {
    using emscripten::optional_override;
    VNK_FUNCTION(openedFiles, &OpenedFiles);
    VNK_FUNCTION(planFileName, optional_override([](const std::string& configurationName) {
                     return vnk::editor::PlanFileNameFor(configurationName);
                 }));
    VNK_FUNCTION(takePlanFile, &TakePlanFile);
    VNK_FUNCTION(planRefusal, optional_override([](const EditingSession& session) {
                     return session.planRefusal();
                 }));
    VNK_FUNCTION(planTextToSave, &PlanTextToSave);
}
