#pragma once

// The editing session's values as the page takes them: JSON texts of plain objects, named as the
// session names them (web/src/session.ts declares their shapes).
#include <string>

#include "editing_session.h"
#include "json_codec.h"

namespace vnk::web {

json::Json ToJson(const editor::Change& change);
json::Json ToJson(const editor::Outcome& outcome);
json::Json ToJson(const editor::Selection& selection);
json::Json ToJson(const editor::UnitsPageState& state);
json::Json ToJson(const editor::OutputsPageState& state);
json::Json ToJson(const editor::PadPageState& state);
json::Json ToJson(const editor::CustomIconsPageState& state);
json::Json ToJson(const editor::TryItPageState& state);

// The list `field` names ("function", as OutputListState::field gives it); false for none.
bool OutputFieldNamed(const std::string& field, editor::OutputField& found);

}  // namespace vnk::web
