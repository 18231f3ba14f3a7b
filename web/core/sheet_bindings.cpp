// The installer's sheet and Compare for the page: the sheet's words as the desktop draws them
// (config/sheet_content.h), and the differences `vnk diff` prints between the open configuration
// and a file.
#include "configuration_io.h"
#include "configuration_text.h"
#include "crossing_wire.h"
#include "editing_session.h"
#include "editor_texts.h"
#include "plan_sheet.h"
#include "sheet_content.h"

using vnk::editor::EditingSession;

namespace {

using vnk::web::Bytes;

// Everything the sheet says, the session's wiring plan too; the page lays it out and adds the
// file's name and the date.
vnk::web::Json<vnk::web::SheetView> SheetContent(const EditingSession& session) {
    const vnk::SystemConfiguration& model = session.configuration();
    vnk::SheetContent sheet = vnk::DescribeSheet(model);
    vnk::wiring::AddPlanToSheet(sheet, model, session.plan());
    return vnk::web::JsonOf(vnk::web::SheetView{std::string(vnk::kNewSheetName), std::move(sheet),
                                                model.buttonPadSettings.icons.CustomCount()});
}

// The open configuration as A and the file `name`'s bytes as B: which file is which and
// `vnk diff`'s lines (none when the two are the same), or why the reader refuses B.
vnk::web::Object<vnk::web::CompareResult> CompareWithFile(const EditingSession& session,
                                                          const Bytes& bytes,
                                                          const std::string& name) {
    vnk::SystemConfiguration other;
    other.ResetToDefaults();
    const vnk::FileResult result = vnk::ReadConfiguration(other, vnk::web::BytesFrom(bytes.value));
    vnk::web::CompareResult answer{result.ok(), {}, {}, {}};
    if (!result.ok()) {
        answer.reason = result.reason.empty() ? "not a configuration" : result.reason;
        return vnk::web::ObjectOf(answer);
    }
    answer.lines.emplace();
    for (const vnk::Difference& difference :
         vnk::CompareConfigurations(session.configuration(), other))
        answer.lines->push_back(difference.Line());
    answer.files = vnk::CompareFilesLine(session.fileName(), name);
    return vnk::web::ObjectOf(answer);
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_sheet) {
    VNK_FUNCTION(sheetContent, &SheetContent);
    VNK_FUNCTION(compareWithFile, &CompareWithFile);
}
