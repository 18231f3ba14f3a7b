// The block encoder behind PackIconPixels must give the streaming encoder's bytes exactly, and
// PackIconPixels must fail exactly where the driver of the streaming encoder fails.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "icon_pixels.h"
#include "icon_pixels_reference.h"
#include "lzss_block_encoder.h"
#include "lzss_inputs.h"

namespace vnk {
namespace {

using testing::Bytes;

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

TEST(LzssBlockEncoder, GivesTheStreamingEncodersBytesForEveryKindOfInput) {
    for (const auto& [name, data] : testing::LzssInputs()) {
        SCOPED_TRACE(name);
        const Bytes expected = testing::StreamEncode(data, {data.size()});
        EXPECT_EQ(EncodeLzssBlock(data, kNoLimit), expected);
        // However the streaming encoder is handed the input, it makes the same bytes.
        const std::vector<std::vector<std::size_t>> piecings = {
            {255, 257},
            {4093, 1, 65536},
            data.size() < 100000 ? std::vector<std::size_t>{1, 7, 300, 16}
                                 : std::vector<std::size_t>{9973}};
        for (const auto& pieces : piecings)
            EXPECT_EQ(testing::StreamEncode(data, pieces, 1 + pieces[0] % 64), expected);
    }
}

TEST(LzssBlockEncoder, GivesTheStreamingEncodersBytesAtEveryLengthUpTo600) {
    for (std::size_t n = 0; n <= 600; ++n) {
        for (const auto& [name, data] : testing::ShortInputs(n)) {
            SCOPED_TRACE(name + " of " + std::to_string(n));
            ASSERT_EQ(EncodeLzssBlock(data, kNoLimit),
                      testing::StreamEncode(data, {1, 7, 300, 16}));
            ASSERT_EQ(PackIconPixels(data), PackIconPixelsReference(data));
        }
    }
}

TEST(LzssBlockEncoder, LimitCountsWholeBytesOnly) {
    const Bytes data = testing::DrawnIcons(1);
    const Bytes stream = testing::StreamEncode(data, {data.size()});
    const std::size_t whole = stream.size() - 1;  // the last byte is padded
    EXPECT_FALSE(EncodeLzssBlock(data, whole));
    EXPECT_EQ(EncodeLzssBlock(data, whole + 1), stream);
    EXPECT_FALSE(EncodeLzssBlock(data, 0));
}

TEST(IconPixelPacking, SucceedsAndFailsWhereTheStreamingDriverDoes) {
    for (const auto& [name, data] : testing::LzssInputs()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PackIconPixels(data), PackIconPixelsReference(data));
    }
    // A result of exactly the block's size fits when its last byte is padded, and a stream of
    // exactly 8 bits a byte does not: the driver's flush needs one byte of room.
    struct Case {
        const char* name;
        Bytes data;
        std::optional<Bytes> packed;
    };
    const Case cases[] = {
        {"nothing", {}, std::nullopt},
        {"one byte: 9 bits", {5}, std::nullopt},
        {"two zeros: one reference into the history, 13 bits", {0, 0}, Bytes{0x00, 0x08}},
        {"a literal pair and its copy: 31 bits in 4 bytes",
         {1, 2, 1, 2},
         Bytes{0x80, 0xC0, 0x80, 0x22}},
        {"three literals and a copy: exactly 40 bits", {1, 2, 3, 1, 2}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PackIconPixelsReference(c.data), c.packed);
        EXPECT_EQ(PackIconPixels(c.data), c.packed);
    }
    // Small blocks of few values land on both sides of the limit, and on it.
    std::mt19937 random(5);
    int exactFits = 0, exactFailures = 0;
    for (int i = 0; i < 5000; ++i) {
        Bytes data(1 + random() % 40);
        const unsigned symbols = 1 + random() % 6;
        for (auto& b : data)
            b = static_cast<std::uint8_t>(random() % symbols * 37);
        const auto expected = PackIconPixelsReference(data);
        ASSERT_EQ(PackIconPixels(data), expected) << i;
        const auto stream = EncodeLzssBlock(data, kNoLimit);
        exactFits += expected && expected->size() == data.size();
        exactFailures += !expected && stream->size() == data.size();
    }
    EXPECT_GT(exactFits, 10) << exactFits;
    EXPECT_GT(exactFailures, 10) << exactFailures;
}

}  // namespace
}  // namespace vnk
