// Unsaved changes kept against a crash, for the page: the record's bytes as the desktop keeps
// them (editor/recovery_record.h), read back with why one cannot be, and the question that offers
// one. The page stores the bytes in the browser's storage; the format and the words are the
// core's.
#include <cstdint>
#include <string>

#include "crossing_wire.h"
#include "editing_session.h"
#include "editor_texts.h"
#include "recovery_record.h"

using vnk::editor::EditingSession;

namespace {

using vnk::web::Bytes;
using vnk::web::OrNull;

// The session's unsaved state kept at `nowMs` (Unix milliseconds) as a record's bytes, or null
// when the configuration cannot be assembled (a save would fail too).
OrNull<Bytes> EncodeRecoveryRecord(const EditingSession& session, double nowMs) {
    const auto record = session.recoveryRecord(static_cast<std::int64_t>(nowMs));
    if (!record) return vnk::web::Null<Bytes>();
    return vnk::web::OrNullOf(vnk::web::BytesOf(vnk::editor::EncodeRecoveryRecord(*record)));
}

vnk::web::Object<vnk::web::DecodedRecoveryRecord> DecodeRecoveryRecord(const Bytes& bytes) {
    const vnk::web::ScriptBytes data = vnk::web::BytesFrom(bytes.value);
    const vnk::editor::DecodedRecoveryRecord decoded = vnk::editor::DecodeRecoveryRecord(data);
    vnk::web::DecodedRecoveryRecord answer{decoded.ok(), {}, {}, {}};
    if (decoded.ok()) {
        answer.fileName = decoded.record.fileName();
        answer.keptAtMs = static_cast<double>(decoded.record.keptAtMs);
    } else {
        answer.refusal = decoded.refusal;
    }
    return vnk::web::ObjectOf(answer);
}

// The question that offers a record, at the hour and minute of its time on the user's clock.
std::string RecoveryQuestion(const std::string& fileName, bool downloaded, int hour, int minute) {
    return downloaded ? vnk::RecoveryQuestionAfterDownload(hour, minute)
                      : vnk::RecoveryQuestion(fileName, hour, minute);
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_recovery) {
    VNK_FUNCTION(encodeRecoveryRecord, &EncodeRecoveryRecord);
    VNK_FUNCTION(decodeRecoveryRecord, &DecodeRecoveryRecord);
    VNK_FUNCTION(recoveryQuestion, &RecoveryQuestion);
}
