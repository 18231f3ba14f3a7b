/*
 * Checks the LZSS encoder and decoder against known packed bytes, against each other by round
 * trip, and on their result codes. The streaming coders are fed in pieces and drained through
 * areas of several sizes, since the output must depend on the data alone. Other tests go through
 * PackIconPixels, which fails when the result does not fit the input's own size, and
 * UnpackIconPixels, which fails when the stream ends before the expected length.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "icon_pixels.h"
#include "lzss_decoder.h"
#include "lzss_encoder.h"
#include "lzss_inputs.h"
#include "test_support.h"

namespace vnk {
namespace {

using testing::Bytes;

// Runs the streaming decoder over a whole stream, emptying it after each piece it takes. The area
// must hold at least one byte.
Bytes Decode(const Bytes& packed, std::size_t areaSize = 64) {
    LzssDecoder decoder;
    Bytes out;
    Bytes area(areaSize);
    std::size_t taken = 0;
    auto drain = [&] {
        int result;
        do {
            std::size_t made = 0;
            result = decoder.GetOutput(area.data(), area.size(), &made);
            EXPECT_GE(result, 0);
            out.insert(out.end(), area.begin(), area.begin() + made);
        } while (result == 1);
    };
    while (taken < packed.size()) {
        std::size_t got = 0;
        // The decoder buffers a limited amount of input, so the loop goes on from what it took. A
        // result of 1 would mean its buffer is full, which is not an error.
        EXPECT_GE(decoder.PutInput(packed.data() + taken, packed.size() - taken, &got), 0);
        taken += got;
        drain();
    }
    while (decoder.EndInput() == 1)
        drain();
    return out;
}

Bytes ImageLike(int icons) {
    Bytes bytes;
    for (int i = 0; i < icons; ++i) {
        const IconBitmap icon = testing::DrawnIcon(i);
        bytes.insert(bytes.end(), icon.pixels.begin(), icon.pixels.end());
    }
    return bytes;
}

// The history starts as zeros, so no literal is needed. Twice 0 00000000 1111 (distance 1, length
// 16) makes 26 bits: 00 78 03 and the top two bits of C0. The zeros that begin the next reference
// fill that byte.
TEST(LzssPacking, AllBlackIconStartsWithTwoFullLengthBackReferences) {
    const Bytes zeros(16875, 0);
    auto packed = PackIconPixels(zeros);
    ASSERT_TRUE(packed);
    ASSERT_GE(packed->size(), 4u);
    EXPECT_EQ((*packed)[0], 0x00);
    EXPECT_EQ((*packed)[1], 0x78);
    EXPECT_EQ((*packed)[2], 0x03);
    EXPECT_EQ((*packed)[3], 0xC0);
    EXPECT_EQ(UnpackIconPixels(*packed, zeros.size()), zeros);
}

// 1 00000111 is the literal 7, and 0 00000000 1111 copies 16 bytes from distance 1, reading bytes
// the copy itself has just produced. These 22 bits and two of padding are 83 80 3C.
TEST(LzssPacking, SeventeenEqualBytesPackToALiteralAndOneBackReference) {
    const Bytes sevens(17, 7);
    EXPECT_EQ(PackIconPixels(sevens), (Bytes{0x83, 0x80, 0x3C}));
    EXPECT_EQ(UnpackIconPixels(Bytes{0x83, 0x80, 0x3C}, 17), sevens);
}

// A literal costs 9 bits, so 16,875 bytes with next to no repeats need close to 18,985.
TEST(LzssPacking, RandomBytesDoNotFitInTheirOwnSize) {
    EXPECT_FALSE(PackIconPixels(testing::RandomBytes(16875, 1)));
    EXPECT_FALSE(PackIconPixels(Bytes{}));
}

TEST(LzssPacking, RoundTripsEveryShortLengthWhateverThePieces) {
    for (std::size_t n = 0; n <= 600; ++n) {
        SCOPED_TRACE(n);
        for (const Bytes& data :
             {testing::RandomBytes(n, unsigned(n)), testing::Runs(n, unsigned(n))}) {
            const Bytes whole = testing::StreamEncode(data, {n + 1}, 4096);
            EXPECT_EQ(Decode(whole), data);
            EXPECT_EQ(testing::StreamEncode(data, {1, 7, 300, 16}, 1), whole);
        }
    }
}

TEST(LzssPacking, OutputDoesNotDependOnPiecesOrAreaSizes) {
    struct Case {
        const char* name;
        Bytes data;
    };
    const std::vector<Case> cases = {
        {"random", testing::RandomBytes(5000, 7)},
        {"runs", testing::Runs(20000, 8)},
        {"image-like", ImageLike(6)},
        {"zeros", Bytes(33750, 0)},
    };
    const std::vector<std::vector<std::size_t>> piecings = {{1},   {255},         {256},
                                                            {257}, {3, 1000, 17}, {100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes reference = testing::StreamEncode(c.data, {c.data.size()}, 1 << 20);
        EXPECT_EQ(Decode(reference), c.data);
        EXPECT_EQ(Decode(reference, 1), c.data);
        for (std::size_t area : {std::size_t(1), std::size_t(5), std::size_t(4096)})
            for (const auto& pieces : piecings)
                EXPECT_EQ(testing::StreamEncode(c.data, pieces, area), reference);
        // This bound of 60,000 leaves out the image-like case, whose six pictures hold 6 * 16,875
        // = 101,250 bytes. Data that does not pack, such as the random case, has nothing to
        // compare.
        if (c.data.size() <= 600 * 100) {
            auto packed = PackIconPixels(c.data);
            if (packed) {
                EXPECT_EQ(*packed, reference);
            }
        }
    }
}

TEST(LzssPacking, ImageBlockRoundTripsThroughTheDrivers) {
    const Bytes block = ImageLike(10);
    auto packed = PackIconPixels(block);
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->size(), block.size() / 4);
    bool excess = true;
    EXPECT_EQ(UnpackIconPixels(*packed, block.size(), &excess), block);
    EXPECT_FALSE(excess);
}

TEST(LzssUnpacking, StreamThatEndsEarlyFails) {
    const Bytes block = ImageLike(2);
    Bytes packed = *PackIconPixels(block);
    for (std::size_t cut : {std::size_t(1), std::size_t(10), packed.size() / 2}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(UnpackIconPixels(Bytes(packed.begin(), packed.end() - cut), block.size()));
    }
    EXPECT_FALSE(UnpackIconPixels(Bytes{}, 10));
}

TEST(LzssUnpacking, BytesPastTheExpectedLengthAreIgnoredButReported) {
    Bytes packed = *PackIconPixels(Bytes(17, 7));  // a literal, then a copy of 16
    bool excess = false;
    // The 10 bytes are the literal and 9 of the 16 copied, which leaves 7 over.
    EXPECT_EQ(UnpackIconPixels(packed, 10, &excess), Bytes(10, 7)) << "mid back-reference";
    EXPECT_TRUE(excess);
    // The two zero padding bits join the appended ones: 0 01111111 1111 reads as a back-reference,
    // so output goes on past byte 17.
    packed.insert(packed.end(), {0xFF, 0xFF});  // two more literals
    EXPECT_EQ(UnpackIconPixels(packed, 17, &excess), Bytes(17, 7));
    EXPECT_TRUE(excess);
}

TEST(LzssUnpacking, PaddingBitsNeverProduceOutput) {
    for (std::size_t n = 1; n <= 64; ++n) {
        SCOPED_TRACE(n);
        const Bytes data = testing::Runs(n, unsigned(n) + 100);
        const Bytes packed = testing::StreamEncode(data, {n}, 4096);
        bool excess = true;
        EXPECT_EQ(UnpackIconPixels(packed, n, &excess), data);
        EXPECT_FALSE(excess);
        // The padding is at most 7 zero bits, and a zero flag needs 12 more bits after it, so a
        // byte beyond the data cannot come from it.
        EXPECT_FALSE(UnpackIconPixels(packed, n + 1));
    }
}

TEST(LzssUnpacking, AcceptsBackReferencesOfLengthOneIntoTheZeroHistory) {
    // Flag 0, distance 1, length 1; then a literal 0x41; padding.
    // 0 00000000 0000 1 01000001 -> 0000 0000 0000 0101 0000 0100 (padded)
    EXPECT_EQ(UnpackIconPixels(Bytes{0x00, 0x05, 0x04}, 2), (Bytes{0x00, 0x41}));
}

// The calls share one encoder and then one decoder, so their order matters: the codes depend on
// what earlier calls left buffered.
TEST(LzssCoders, ResultCodes) {
    LzssEncoder encoder;
    std::uint8_t byte = 1;
    std::size_t n = 0;
    EXPECT_EQ(encoder.PutInput(nullptr, 1, &n), -1);
    EXPECT_EQ(encoder.PutInput(&byte, 1, nullptr), -1);
    EXPECT_EQ(encoder.GetOutput(nullptr, 1, &n), -1);
    EXPECT_EQ(encoder.GetOutput(&byte, 0, &n), -2);
    EXPECT_EQ(encoder.GetOutput(&byte, 1, &n), 0) << "needs input";
    Bytes full(256, 3);
    EXPECT_EQ(encoder.PutInput(full.data(), full.size(), &n), 0);
    EXPECT_EQ(n, 256u);
    EXPECT_EQ(encoder.PutInput(&byte, 1, &n), -2) << "input half full, output pending";
    EXPECT_EQ(encoder.GetOutput(&byte, 1, &n), 1) << "area full, more to come";
    EXPECT_EQ(encoder.EndInput(), 1);
    EXPECT_EQ(encoder.PutInput(&byte, 1, &n), -2) << "input after the end";

    LzssDecoder decoder;
    EXPECT_EQ(decoder.PutInput(nullptr, 1, &n), -1);
    EXPECT_EQ(decoder.GetOutput(nullptr, 1, &n), -1);
    EXPECT_EQ(decoder.EndInput(), 0);
    // 1,500 bytes exceed what the decoder buffers: the first call takes 1,024, and the second,
    // with nothing drained, takes none and returns 1 where the encoder returns -2.
    Bytes packed(1500, 0xFF);
    EXPECT_EQ(decoder.PutInput(packed.data(), packed.size(), &n), 0);
    EXPECT_EQ(n, 1024u);
    EXPECT_EQ(decoder.PutInput(packed.data(), packed.size(), &n), 1);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(decoder.EndInput(), 1) << "input buffered";
}

}  // namespace
}  // namespace vnk
