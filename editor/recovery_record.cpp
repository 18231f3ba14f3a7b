#include "recovery_record.h"

#include <array>
#include <cstring>

#include "configuration_io.h"
#include "crc32.h"
#include "editor_texts.h"
#include "plan_file.h"

namespace vnk::editor {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'V', 'N', 'K', 'K', 'E', 'P', 'T', '\n'};
// 1: the configuration alone; 2: with the wiring plan. Records of version 1 lie on users' disks
// from before plans were kept, and are still read.
constexpr std::uint32_t kFirstVersion = 1;
constexpr std::uint32_t kVersion = 2;
// Magic, version, time, the two lengths and the CRC: the least a record of either version has.
constexpr std::size_t kFixedBytes = kMagic.size() + 4 + 8 + 4 + 4 + 4;
constexpr std::uint32_t kPlanFileThere = 1;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU64(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
    return ComputeCrc32(bytes.data(), static_cast<std::uint32_t>(bytes.size()), 0);
}

DecodedRecoveryRecord Refused(std::string reason) {
    return {{}, std::move(reason)};
}

}  // namespace

std::string RecoveryRecord::fileName() const {
    const std::size_t slash = filePath.find_last_of("/\\");
    return slash == std::string::npos ? filePath : filePath.substr(slash + 1);
}

std::vector<std::uint8_t> EncodeRecoveryRecord(const RecoveryRecord& record) {
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    out.reserve(kFixedBytes + 12 + record.filePath.size() + record.configuration.size() +
                record.planText.size() + record.planRefusal.size());
    PutU32(out, kVersion);
    PutU64(out, static_cast<std::uint64_t>(record.keptAtMs));
    const auto put = [&](const auto& field) {
        PutU32(out, static_cast<std::uint32_t>(field.size()));
        out.insert(out.end(), field.begin(), field.end());
    };
    put(record.filePath);
    put(record.configuration);
    put(record.planText);
    put(record.planRefusal);
    PutU32(out, record.planFileThere ? kPlanFileThere : 0);
    PutU32(out, Crc(out));
    return out;
}

DecodedRecoveryRecord DecodeRecoveryRecord(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kFixedBytes) return Refused("it is cut short");
    if (std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
        return Refused("it is not a record of unsaved changes");
    if (bytes.size() > kMaxRecoveryRecordBytes) return Refused("it is too large");
    std::size_t at = kMagic.size();
    const std::uint64_t version = GetLittleEndian(bytes, at, 4);
    if (version != kFirstVersion && version != kVersion)
        return Refused("it was kept by another version of the editor");
    at += 4;
    const std::span<const std::uint8_t> checked = bytes.first(bytes.size() - 4);
    if (GetLittleEndian(bytes, bytes.size() - 4, 4) != Crc(checked))
        return Refused("it is damaged or cut short");

    // The CRC matched; the lengths must still account for every byte.
    RecoveryRecord record;
    record.keptAtMs = static_cast<std::int64_t>(GetLittleEndian(bytes, at, 8));
    at += 8;
    const auto field = [&](auto& value) {
        if (checked.size() - at < 4) return false;
        const std::size_t length = GetLittleEndian(bytes, at, 4);
        at += 4;
        if (length > checked.size() - at) return false;
        value.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        return true;
    };
    if (!field(record.filePath) || !field(record.configuration))
        return Refused("its lengths do not add up");
    if (version == kVersion) {
        if (!field(record.planText) || !field(record.planRefusal) || checked.size() - at != 4)
            return Refused("its lengths do not add up");
        const std::uint64_t flags = GetLittleEndian(bytes, at, 4);
        if (flags & ~std::uint64_t{kPlanFileThere})
            return Refused("it was kept by another version of the editor");
        record.planFileThere = flags & kPlanFileThere;
        at += 4;
    }
    if (at != checked.size()) return Refused("its lengths do not add up");
    if (record.filePath.find('\0') != std::string::npos)
        return Refused("its file name is not one a file can have");

    SystemConfiguration configuration;
    configuration.ResetToDefaults();
    const FileResult read = ReadConfiguration(configuration, record.configuration);
    if (!read.ok())
        return Refused("its configuration cannot be read" +
                       (read.reason.empty() ? std::string() : ": " + read.reason));
    if (!record.planText.empty()) {
        wiring::WiringPlan plan;
        if (const std::string refusal = wiring::ParsePlan(record.planText, plan); !refusal.empty())
            return Refused("its wiring plan cannot be read: " + refusal);
    }
    return {std::move(record), {}};
}

std::string RecoveryQuestion(const RecoveryRecord& record, int hour, int minute) {
    return vnk::RecoveryQuestion(record.fileName(), hour, minute);
}

}  // namespace vnk::editor
