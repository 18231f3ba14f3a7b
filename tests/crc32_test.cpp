/*
 * Checks ComputeCrc32 against fixed values, pins three entries of the Crc32 table, and shows that
 * a result passed as the starting value carries the CRC on over the next range.
 */
#include <gtest/gtest.h>

#include <string>

#include "crc32.h"

namespace vnk {
namespace {

std::uint32_t CrcOf(const std::string& text, std::uint32_t start = 0) {
    return ComputeCrc32(reinterpret_cast<const std::uint8_t*>(text.data()),
                        static_cast<std::uint32_t>(text.size()), start);
}

TEST(Crc32, CheckValues) {
    struct Case {
        const char* text;
        std::uint32_t crc;
    };
    for (const Case& c : {Case{"123456789", 0x89A1897Fu}, Case{"abc", 0x2C17398Cu}, Case{"", 0u}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CrcOf(c.text), c.crc);
    }
    EXPECT_EQ(CrcOf("", 0xDEADBEEFu), 0xDEADBEEFu) << "no bytes return the starting value";
}

TEST(Crc32, TableEntries) {
    EXPECT_EQ(Crc32::Instance().TableEntry(0), 0u);
    // Index 1 reaches the top bit after seven shifts, so the eighth brings in the polynomial once.
    EXPECT_EQ(Crc32::Instance().TableEntry(1), 0x04C11DB7u);
    EXPECT_EQ(Crc32::Instance().TableEntry(255), 0xB1F740B4u);
}

TEST(Crc32, ChainingAtEverySplitEqualsOneCall) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const std::uint32_t whole = CrcOf(text);
    // The last split leaves an empty tail, which must hand its start back.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        SCOPED_TRACE(split);
        EXPECT_EQ(CrcOf(text.substr(split), CrcOf(text.substr(0, split))), whole);
    }
}

}  // namespace
}  // namespace vnk
