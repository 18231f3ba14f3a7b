#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "configuration_io.h"
#include "plan_file.h"

namespace vnk::editor {

// The unsaved state of a document, kept against a crash, a kill or a power cut so the next start
// can offer it back. Both faces keep the same bytes: the desktop in its state folder, the browser
// in its own storage.
struct RecoveryRecord {
    std::vector<std::uint8_t> configuration;  // the .vnk bytes a save would write, icons included
    std::string filePath;                     // the document's file as the face named it; "" new
    std::int64_t keptAtMs = 0;                // when it was kept: Unix time in milliseconds
    // The wiring plan as its file would hold it; "" for the plan a new document starts with
    // (and in records kept before plans were kept).
    std::string planText;
    // Why the plan file beside the document's file was refused when it was opened (it is then
    // never written over); "" when none was.
    std::string planRefusal;
    // Whether the document's file has a plan file beside it (read with it or saved with it), so
    // that a save writes it even when the plan has been emptied.
    bool planFileThere = false;

    // The last component of the path, as the title shows it; "" for a new document.
    std::string fileName() const;
    bool operator==(const RecoveryRecord&) const = default;
};

// The largest record read: a configuration and a plan at their largest, and a path and a reason
// far longer than any.
inline constexpr std::size_t kMaxRecoveryRecordBytes =
    kMaxConfigurationFileBytes + wiring::kMaxPlanFileBytes + (1u << 20);

// Why a record whose file could not even be read is set aside.
inline constexpr std::string_view kRecoveryRecordUnreadable = "its file cannot be read";

// The record as bytes: a magic and a version, the time, the path, the configuration, the plan's
// text and the plan's refusal, each with its length, the plan's flags, and a CRC-32 of everything
// before it. Records of the first version (no plan) are still read: they hold the plan a new
// document starts with.
std::vector<std::uint8_t> EncodeRecoveryRecord(const RecoveryRecord& record);

struct DecodedRecoveryRecord {
    RecoveryRecord record;
    std::string refusal;  // why the bytes are not a whole record; "" when they are

    bool ok() const { return refusal.empty(); }
};

// The record in `bytes`, or why not: anything cut short, damaged, of another version or with a
// configuration or plan that cannot be read is refused, so a face never offers what cannot be
// restored.
DecodedRecoveryRecord DecodeRecoveryRecord(std::span<const std::uint8_t> bytes);

// The question a face asks at start: "Restore the unsaved changes to NAME.vnk from 14:02?", the
// hour and minute being the record's time on the user's clock (the face knows the time zone).
std::string RecoveryQuestion(const RecoveryRecord& record, int hour, int minute);

}  // namespace vnk::editor
