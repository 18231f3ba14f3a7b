// A load skips packing the icons again when the file's own stream proves they fit: the writer's
// greedy parse never needs more items than any stream of the same bytes.
#include <gtest/gtest.h>

#include <random>

#include "icon_pixels.h"
#include "lzss_inputs.h"

namespace vnk {
namespace {

using testing::Bytes;

TEST(IconRepackBound, ProvesAFitOnlyWhileTheWorstCaseStaysUnderEightBitsAByte) {
    struct Case {
        std::size_t items, size;
        bool sure;
    };
    const Case cases[] = {
        {0, 0, false},       // nothing to pack
        {1, 1, false},       // one literal: 9 bits for 8
        {11, 10, false},     // more items than bytes: not a stream of these bytes
        {5, 10, true},       // 5 references at most: 65 bits
        {7, 10, true},       // 7 items, 3 references at most: 75 bits
        {8, 10, false},      // 8 items, 2 references at most: 80 bits
        {799, 1000, true},   // 7191 + 804 = 7995 bits
        {800, 1000, false},  // exactly 8000 bits
        {1620000, 2025000, false},
        {565000, 2025000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconPixelsSurelyPack(c.items, c.size), c.sure) << c.items << " / " << c.size;
}

// Streams of many short back-references and literals, the kind that comes closest to the bound.
Bytes ShortReferenceStream(std::size_t items, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out;
    std::uint64_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < items; ++i) {
        if (random() % 3 == 0) {
            bits = bits << 9 | 0x100 | (random() % 4);
            count += 9;
        } else {
            bits = bits << 13 | (random() % 8) << 4 | (random() % 3);  // distance 1..8, length 1..3
            count += 13;
        }
        while (count >= 8) {
            out.push_back(static_cast<std::uint8_t>(bits >> (count - 8)));
            count -= 8;
        }
    }
    if (count > 0) out.push_back(static_cast<std::uint8_t>(bits << (8 - count)));
    return out;
}

TEST(IconRepackBound, TheWritersParseNeverTakesMoreItemsThanTheStreamItCameFrom) {
    std::vector<Bytes> streams;
    for (unsigned seed = 0; seed < 400; ++seed) {
        streams.push_back(testing::RandomBytes(50 + seed % 50 * 20, seed));
        streams.push_back(ShortReferenceStream(100 + seed % 40 * 25, seed));
    }
    int sure = 0;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        SCOPED_TRACE(i);
        const Bytes& stream = streams[i];
        const std::size_t n = stream.size() * 8 / 13;  // what most of these streams fill
        std::size_t items = 0;
        const auto pixels = UnpackIconPixels(stream, n, nullptr, &items);
        if (!pixels || n == 0) continue;
        const auto packed = PackIconPixels(*pixels);
        if (packed) {
            EXPECT_LE(testing::CountItems(*packed, n), items);
        }
        if (IconPixelsSurelyPack(items, n)) {
            ++sure;
            EXPECT_TRUE(packed);
        }
    }
    EXPECT_GT(sure, 100);
}

}  // namespace
}  // namespace vnk
