// The CRC takes eight bytes a step; it must equal the plain bit-at-a-time definition wherever a
// range starts and however long it is.
#include <gtest/gtest.h>

#include "crc32.h"
#include "lzss_inputs.h"

namespace vnk {
namespace {

std::uint32_t BitAtATime(const std::uint8_t* data, std::size_t length, std::uint32_t crc) {
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= std::uint32_t(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

TEST(Crc32Slicing, EqualsTheBitAtATimeCrcAtEveryAlignmentAndLength) {
    const testing::Bytes data = testing::RandomBytes(5000, 21);
    for (std::size_t offset = 0; offset < 9; ++offset) {
        for (std::size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 1000, 4991}) {
            for (std::uint32_t start : {0u, 0xFFFFFFFFu, 0x12345678u}) {
                SCOPED_TRACE(std::to_string(offset) + " + " + std::to_string(length));
                EXPECT_EQ(
                    ComputeCrc32(data.data() + offset, static_cast<std::uint32_t>(length), start),
                    BitAtATime(data.data() + offset, length, start));
            }
        }
    }
}

}  // namespace
}  // namespace vnk
