// UnpackIconPixels, on its block decoder, must give the streaming driver's result on any packed
// data: the same bytes, the same failures, the same report of bytes past the expected end.
#include <gtest/gtest.h>

#include <random>

#include "icon_pixels.h"
#include "icon_pixels_reference.h"
#include "lzss_inputs.h"

namespace vnk {
namespace {

using testing::Bytes;

// Compares both unpackers on one case, excess flag included.
void ExpectSameUnpacking(const Bytes& packed, std::size_t expected) {
    bool excess = false, referenceExcess = false;
    const auto reference = UnpackIconPixelsReference(packed, expected, &referenceExcess);
    const auto result = UnpackIconPixels(packed, expected, &excess);
    ASSERT_EQ(result, reference) << "expecting " << expected;
    EXPECT_EQ(excess, referenceExcess) << "expecting " << expected;
}

TEST(LzssBlockDecoder, UnpacksLikeTheStreamingDriverForEveryKindOfInput) {
    for (const auto& [name, data] : testing::LzssInputs()) {
        SCOPED_TRACE(name);
        const Bytes packed = testing::StreamEncode(data, {data.size()});
        const std::size_t n = data.size();
        // Exactly, short of the end (often inside a back-reference), and past it.
        for (std::size_t expected : {n, n - 1, n - 17, n / 2, n + 1, std::size_t(0)})
            ExpectSameUnpacking(packed, expected);
        // Data after the stream's end: padding bits and what more bytes make of them.
        for (const Bytes& tail : {Bytes{0xFF}, Bytes{0xFF, 0xFF}, Bytes{0x00, 0x00}, Bytes{0x01}}) {
            Bytes longer = packed;
            longer.insert(longer.end(), tail.begin(), tail.end());
            ExpectSameUnpacking(longer, n);
        }
    }
}

TEST(LzssBlockDecoder, UnpacksLikeTheStreamingDriverAtEveryLengthUpTo600) {
    for (std::size_t n = 0; n <= 600; ++n) {
        for (const auto& [name, data] : testing::ShortInputs(n)) {
            SCOPED_TRACE(name + " of " + std::to_string(n));
            const Bytes packed = testing::StreamEncode(data, {n + 1});
            ExpectSameUnpacking(packed, n);
            ExpectSameUnpacking(packed, n + 1);
            if (n > 0) ExpectSameUnpacking(packed, n - 1);
        }
    }
}

TEST(LzssBlockDecoder, UnpacksEveryCutOfAStreamLikeTheStreamingDriver) {
    const Bytes data = testing::DrawnIcons(2);
    const Bytes packed = testing::StreamEncode(data, {data.size()});
    for (std::size_t cut = 0; cut <= packed.size(); ++cut)
        ExpectSameUnpacking(Bytes(packed.begin(), packed.begin() + cut), data.size());
}

// Bytes no encoder wrote: back-references of every length and distance, including length 1,
// reaching before the first byte into the zero history.
TEST(LzssBlockDecoder, UnpacksArbitraryDataLikeTheStreamingDriver) {
    for (unsigned seed = 0; seed < 300; ++seed) {
        const Bytes packed = testing::RandomBytes(seed % 97 * 3, seed);
        for (std::size_t expected : {0, 1, 16, 17, 255, 1000})
            ExpectSameUnpacking(packed, expected);
    }
    ExpectSameUnpacking({}, 0);
    ExpectSameUnpacking({}, 1);
}

TEST(LzssBlockDecoder, CountsTheItemsItUnpacks) {
    std::vector<testing::NamedBytes> streams;
    for (const auto& [name, data] : testing::LzssInputs())
        streams.push_back({name, testing::StreamEncode(data, {data.size()})});
    for (unsigned seed = 0; seed < 20; ++seed)
        streams.push_back({"arbitrary " + std::to_string(seed), testing::RandomBytes(200, seed)});
    for (const auto& [name, packed] : streams) {
        SCOPED_TRACE(name);
        for (std::size_t n : {std::size_t(1), std::size_t(100), std::size_t(250)}) {
            std::size_t items = 0;
            if (UnpackIconPixels(packed, n, nullptr, &items)) {
                EXPECT_EQ(items, testing::CountItems(packed, n));
            }
        }
    }
}

}  // namespace
}  // namespace vnk
