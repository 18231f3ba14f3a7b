#include "checksum_repair.h"

#include "crc32.h"

namespace vnk::fuzz {

namespace {

constexpr std::size_t kFirstFrame = 12;
constexpr std::size_t kFrameBytes = 15;
constexpr std::size_t kTrailerBytes = 8;

std::uint32_t GetU32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
           std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}

void SetU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Crc(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t length) {
    return ComputeCrc32(bytes.data() + offset, static_cast<std::uint32_t>(length), 0);
}

}  // namespace

std::vector<std::uint8_t> RepairChecksums(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> bytes(data.begin(), data.end());
    if (bytes.size() < kFirstFrame + kTrailerBytes + 1) return bytes;
    const std::size_t end = bytes.size() - kTrailerBytes;
    std::size_t position = kFirstFrame;
    for (int frame = 0; frame < 2 && end - position >= kFrameBytes; ++frame) {
        const std::uint32_t length = GetU32(bytes, position + 4);
        if (length < kFrameBytes || length > end - position) break;
        SetU32(bytes, position + length - 4, Crc(bytes, position, length - 4));
        position += length;
    }
    SetU32(bytes, end, static_cast<std::uint32_t>(bytes.size()));
    SetU32(bytes, end + 4, Crc(bytes, 0, bytes.size() - 4));
    return bytes;
}

}  // namespace vnk::fuzz
