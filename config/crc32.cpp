/*
 * Computes the CRC eight bytes at a time from tables built once, and finishes the last few bytes
 * singly.
 */
#include "crc32.h"

namespace vnk {

Crc32& Crc32::Instance() {
    // Initialised once, even when several threads make the first call together.
    static Crc32 instance;
    return instance;
}

Crc32::Crc32() {
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        // For i = 1, seven shifts bring the bit to the top and the eighth gives 0x04C11DB7.
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        tables_[0][i] = r;
    }
    for (int k = 1; k < 8; ++k)
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t r = tables_[k - 1][i];
            tables_[k][i] = (r << 8) ^ tables_[0][r >> 24];
        }
}

std::uint32_t Crc32::TableEntry(int i) {
    return tables_[0][i];
}

std::uint32_t Crc32::Compute(const std::uint8_t* data, std::uint32_t length, std::uint32_t crc) {
    const auto& t = tables_;
    std::uint32_t i = 0;
    for (; i + 8 <= length; i += 8) {
        const std::uint8_t* b = data + i;
        // The running CRC only overlaps the first four bytes. b[0] has seven bytes after it, hence
        // t[7].
        const std::uint32_t x = crc ^ (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 |
                                       std::uint32_t(b[2]) << 8 | b[3]);
        crc = t[7][x >> 24] ^ t[6][(x >> 16) & 0xFF] ^ t[5][(x >> 8) & 0xFF] ^ t[4][x & 0xFF] ^
              t[3][b[4]] ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]];
    }
    for (; i < length; ++i)
        crc = (crc << 8) ^ t[0][data[i] ^ (crc >> 24)];
    return crc;
}

std::uint32_t ComputeCrc32(const std::uint8_t* data, std::uint32_t length, std::uint32_t crc) {
    return Crc32::Instance().Compute(data, length, crc);
}

}  // namespace vnk
