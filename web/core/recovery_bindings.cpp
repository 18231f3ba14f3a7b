// Unsaved changes kept against a crash, for the page: the record's bytes as the desktop keeps
// them (editor/recovery_record.h), read back with why one cannot be, and the question that offers
// one. The page stores the bytes in the browser's storage; the format and the words are the
// core's.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "editing_session.h"
#include "editor_texts.h"
#include "recovery_record.h"
#include "script_values.h"

using emscripten::val;
using vnk::editor::EditingSession;

namespace {

// The session's unsaved state kept at `nowMs` (Unix milliseconds) as a record's bytes, or null
// when the configuration cannot be assembled (a save would fail too).
val EncodeRecoveryRecord(const EditingSession& session, double nowMs) {
    const auto record = session.recoveryRecord(static_cast<std::int64_t>(nowMs));
    if (!record) return val::null();
    return vnk::web::BytesTo(vnk::editor::EncodeRecoveryRecord(*record));
}

// {ok, fileName, keptAtMs} of a record, or {ok: false, refusal}.
val DecodeRecoveryRecord(const val& bytes) {
    const vnk::web::ScriptBytes data = vnk::web::BytesFrom(bytes);
    const vnk::editor::DecodedRecoveryRecord decoded = vnk::editor::DecodeRecoveryRecord(data);
    val answer = val::object();
    answer.set("ok", decoded.ok());
    if (decoded.ok()) {
        answer.set("fileName", decoded.record.fileName());
        answer.set("keptAtMs", static_cast<double>(decoded.record.keptAtMs));
    } else {
        answer.set("refusal", decoded.refusal);
    }
    return answer;
}

// The question that offers a record, at the hour and minute of its time on the user's clock.
std::string RecoveryQuestion(const std::string& fileName, bool downloaded, int hour, int minute) {
    return downloaded ? vnk::RecoveryQuestionAfterDownload(hour, minute)
                      : vnk::RecoveryQuestion(fileName, hour, minute);
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_recovery) {
    emscripten::function("encodeRecoveryRecord", &EncodeRecoveryRecord);
    emscripten::function("decodeRecoveryRecord", &DecodeRecoveryRecord);
    emscripten::function("recoveryQuestion", &RecoveryQuestion);
}
