// The installer's sheet and Compare for the page: the sheet's words as the desktop draws them
// (config/sheet_content.h), and the differences `vnk diff` prints between the open configuration
// and a file.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "configuration_io.h"
#include "configuration_text.h"
#include "editing_session.h"
#include "editor_texts.h"
#include "json_codec.h"
#include "script_values.h"
#include "sheet_content.h"

using emscripten::val;
using vnk::editor::EditingSession;
using vnk::json::Json;

namespace {

// Everything the sheet says, as JSON; the page lays it out and adds the file's name and the date.
std::string SheetContent(const EditingSession& session) {
    const vnk::SystemConfiguration& model = session.configuration();
    const vnk::SheetContent sheet = vnk::DescribeSheet(model);
    Json pages = Json::array();
    for (const vnk::SheetPage& page : sheet.pages) {
        Json keys = Json::array();
        for (const vnk::SheetKey& key : page.keys)
            keys.push_back({{"icon", key.icon}, {"outputs", key.outputs}});
        pages.push_back({{"pageKey", page.pageKey}, {"keys", std::move(keys)}});
    }
    Json rows = Json::array();
    for (const auto& row : sheet.rows) {
        Json cells = Json::array();
        for (const vnk::SheetCell& cell : row)
            cells.push_back({{"text", cell.text}, {"greyed", cell.greyed}});
        rows.push_back(std::move(cells));
    }
    const Json json = {
        {"newName", std::string(vnk::kNewSheetName)},
        {"heading", sheet.heading},
        {"systemLine", sheet.systemLine},
        {"padCaption", sheet.padCaption},
        {"pages", std::move(pages)},
        {"customIconCount", model.buttonPadSettings.icons.CustomCount()},
        {"outputsCaption", sheet.outputsCaption},
        {"columns", sheet.columns},
        {"outputs", sheet.outputs},
        {"rows", std::move(rows)},
        {"moduleBreak", sheet.moduleBreak},
        {"footnote", sheet.footnote},
    };
    return json.dump();
}

// The open configuration as A and the file `name`'s bytes as B: {ok: true, files, lines} with
// which file is which and `vnk diff`'s lines (none when the two are the same), or
// {ok: false, reason} when the reader refuses B.
val CompareWithFile(const EditingSession& session, const val& bytes, const std::string& name) {
    vnk::SystemConfiguration other;
    other.ResetToDefaults();
    const vnk::FileResult result = vnk::ReadConfiguration(other, vnk::web::BytesFrom(bytes));
    val answer = val::object();
    answer.set("ok", result.ok());
    if (!result.ok()) {
        answer.set("reason", result.reason.empty() ? "not a configuration" : result.reason);
        return answer;
    }
    val lines = val::array();
    for (const vnk::Difference& difference :
         vnk::CompareConfigurations(session.configuration(), other))
        lines.call<void>("push", difference.Line());
    answer.set("files", vnk::CompareFilesLine(session.fileName(), name));
    answer.set("lines", lines);
    return answer;
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_sheet) {
    emscripten::function("sheetContent", &SheetContent);
    emscripten::function("compareWithFile", &CompareWithFile);
}
