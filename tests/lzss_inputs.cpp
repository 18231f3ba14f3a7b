/*
 * Makes byte blocks of varied texture from given seeds, and drives the streaming encoder over data
 * to give the streams that other coders are compared with. The two list functions gather the
 * blocks under names for test output, one at set sizes and one at a length the caller picks. The
 * item counter reads a packed stream without using a decoder, which makes it an independent check
 * on an unpacker's count.
 */
#include "lzss_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "lzss_encoder.h"
#include "workloads.h"

namespace vnk::testing {

Bytes RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(n);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// The last run can overshoot n and is cut back. Neighbouring runs can draw the same value and so
// join into one longer than 40.
Bytes Runs(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes;
    while (bytes.size() < n)
        bytes.insert(bytes.end(), 1 + random() % 40, static_cast<std::uint8_t>(random() % 4));
    bytes.resize(n);
    return bytes;
}

Bytes FewSymbols(std::size_t n, unsigned seed, int symbols) {
    std::mt19937 random(seed);
    Bytes bytes(n);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(0x41 + random() % unsigned(symbols));
    return bytes;
}

// The period must not be 0, as it divides the index. With period 3, bytes 0, 3 and 6 are equal.
Bytes Periodic(std::size_t n, std::size_t period, unsigned seed) {
    const Bytes pattern = RandomBytes(period, seed);
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = pattern[i % period];
    return bytes;
}

Bytes DrawnIcons(int count) {
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        const IconBitmap icon = DrawnIcon(i);
        bytes.insert(bytes.end(), icon.pixels.begin(), icon.pixels.end());
    }
    return bytes;
}

const Bytes& SixtyIconBlock() {
    static const Bytes block = workload::IconPixelBlock(workload::RealisticCustomIcons());
    return block;
}

std::vector<NamedBytes> LzssInputs() {
    Bytes zerosThenData(300, 0);
    const Bytes tail = RandomBytes(2000, 11);
    zerosThenData.insert(zerosThenData.end(), tail.begin(), tail.end());
    return {
        {"random", RandomBytes(5000, 7)},
        {"runs", Runs(20000, 8)},
        {"two symbols", FewSymbols(8000, 9, 2)},
        {"five symbols", FewSymbols(8000, 10, 5)},
        {"one colour (period 3)", Periodic(3000, 3, 12)},
        {"period 255", Periodic(3000, 255, 13)},
        {"period 256, the window", Periodic(3000, 256, 14)},
        {"period 257, past the window", Periodic(3000, 257, 15)},
        {"zeros that match the history, then data", zerosThenData},
        {"drawn icons", DrawnIcons(6)},
        {"an all-black icon pair", Bytes(33750, 0)},
        {"sixty custom icons", SixtyIconBlock()},
    };
}

// The icon pixels start 40,000 bytes into the block, so n must not exceed the 1,985,000 bytes left
// there.
std::vector<NamedBytes> ShortInputs(std::size_t n) {
    const Bytes& block = SixtyIconBlock();
    const auto seed = static_cast<unsigned>(n);
    return {
        {"random", RandomBytes(n, seed)},
        {"runs", Runs(n, seed)},
        {"two symbols", FewSymbols(n, seed, 2)},
        {"icon pixels", Bytes(block.begin() + 40000, block.begin() + 40000 + n)},
    };
}

Bytes StreamEncode(const Bytes& data, const std::vector<std::size_t>& pieces,
                   std::size_t areaSize) {
    LzssEncoder encoder;
    Bytes out;
    Bytes area(areaSize);
    // A result of 1 means the area was filled and more output waits. Anything else ends the loop,
    // a negative code after being recorded as a failure.
    auto drain = [&] {
        int result;
        do {
            std::size_t made = 0;
            result = encoder.GetOutput(area.data(), area.size(), &made);
            EXPECT_GE(result, 0);
            out.insert(out.end(), area.begin(), area.begin() + made);
        } while (result == 1);
    };
    std::size_t taken = 0;
    for (std::size_t i = 0; taken < data.size(); ++i) {
        const std::size_t want = std::min(pieces[i % pieces.size()], data.size() - taken);
        std::size_t got = 0;
        EXPECT_EQ(encoder.PutInput(data.data() + taken, want, &got), 0);
        // The encoder may take less than it was offered and refuses more while output is pending,
        // so advance by what it took and drain before the next piece.
        taken += got;
        drain();
    }
    while (encoder.EndInput() == 1)
        drain();
    return out;
}

std::size_t CountItems(const Bytes& packed, std::size_t n) {
    std::size_t bit = 0, produced = 0, items = 0;
    auto read = [&](int count) {
        unsigned value = 0;
        for (int i = 0; i < count; ++i, ++bit)
            value = value << 1 | ((packed[bit / 8] >> (7 - bit % 8)) & 1);
        return value;
    };
    while (produced < n) {
        // Taken before the flag bit is read, so the sizes compared below include it: 1 + 8 bits
        // for a literal, 1 + 8 + 4 for a back-reference. A shorter remainder is padding or a cut
        // stream and is not counted.
        const std::size_t left = packed.size() * 8 - bit;
        if (left < 1) break;
        const bool literal = read(1) == 1;
        if (left < (literal ? 9u : 13u)) break;
        read(8);  // the byte, or the distance
        // The length field holds the length minus 1. For 0x83 0x80 0x3C and n = 17, the literal
        // gives 1 byte and a field of 15 gives 16, so the count is 2.
        produced += literal ? 1 : read(4) + 1;
        ++items;
    }
    return items;
}

}  // namespace vnk::testing
