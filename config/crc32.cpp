#include "crc32.h"

namespace vnk {

Crc32& Crc32::Instance() {
    static Crc32 instance;
    return instance;
}

void Crc32::BuildTable() {
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table_[i] = r;
    }
    tableBuilt_ = true;
}

std::uint32_t Crc32::TableEntry(int i) {
    if (!tableBuilt_) BuildTable();
    return table_[i];
}

std::uint32_t Crc32::Compute(const std::uint8_t* data, std::uint32_t length, std::uint32_t crc) {
    if (!tableBuilt_) BuildTable();
    for (std::uint32_t i = 0; i < length; ++i)
        crc = (crc << 8) ^ table_[data[i] ^ (crc >> 24)];
    return crc;
}

std::uint32_t ComputeCrc32(const std::uint8_t* data, std::uint32_t length, std::uint32_t crc) {
    return Crc32::Instance().Compute(data, length, crc);
}

}  // namespace vnk
