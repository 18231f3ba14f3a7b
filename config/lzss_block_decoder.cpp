#include "lzss_block_decoder.h"

#include <algorithm>
#include <cstring>

namespace vnk {

namespace {

constexpr int kLiteralBits = 9;
constexpr int kReferenceBits = 13;

// The packed stream, most significant bit first, through a 64-bit window.
class BitSource {
  public:
    explicit BitSource(std::span<const std::uint8_t> packed)
        : next_(packed.data()), end_(packed.data() + packed.size()) {}

    // Loads bytes until at least 57 bits are held or the stream is used up.
    void Refill() {
        if (end_ - next_ >= 8) {
            std::uint64_t word = 0;
            for (int i = 0; i < 8; ++i)
                word = word << 8 | next_[i];
            held_ |= word >> count_;
            next_ += (63 - count_) >> 3;
            count_ |= 56;
            return;
        }
        while (count_ <= 56 && next_ < end_) {
            held_ |= std::uint64_t(*next_++) << (56 - count_);
            count_ += 8;
        }
    }

    int count() const { return count_; }
    // The next `n` bits (1..13), which must be held.
    std::uint32_t Peek(int n) const { return static_cast<std::uint32_t>(held_ >> (64 - n)); }
    void Skip(int n) {
        held_ <<= n;
        count_ -= n;
    }

    // Whether the held bits and the rest of the stream make one more complete item.
    bool HasItem() {
        Refill();
        if (count_ < 1) return false;
        return count_ >= (Peek(1) ? kLiteralBits : kReferenceBits);
    }

  private:
    const std::uint8_t* next_;
    const std::uint8_t* end_;
    std::uint64_t held_ = 0;
    int count_ = 0;
};

// Writes 16 bytes repeating the `distance` (1..7) bytes before `to`. The first eight go four at
// a time from sources already written; after them the source is moved back to a multiple of
// the distance at least 8 behind, so the next eight go at once.
void RepeatShort(std::uint8_t* to, std::size_t distance) {
    static constexpr int kFirstStep[8] = {0, 1, 2, 1, 0, 4, 4, 4};
    static constexpr int kSecondStep[8] = {0, 0, 0, -1, -4, 1, 2, 3};
    const std::uint8_t* from = to - distance;
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = from[3];
    from += kFirstStep[distance];
    std::memcpy(to + 4, from, 4);
    from -= kSecondStep[distance];
    std::memcpy(to + 8, from, 8);
}

// Copies `length` bytes from `distance` back, one at a time where they overlap, zeros before
// the start of the output.
void CopyBack(std::uint8_t* out, std::size_t at, std::size_t distance, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i, ++at)
        out[at] = at >= distance ? out[at - distance] : 0;
}

}  // namespace

bool DecodeLzssBlock(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out,
                     bool* excess, std::size_t* items) {
    if (excess) *excess = false;
    if (items) *items = 0;
    BitSource bits(packed);
    std::uint8_t* const o = out.data();
    const std::size_t n = out.size();
    std::size_t at = 0;
    std::size_t cutOff = 0;  // bytes of the last back-reference beyond the end of `out`
    std::size_t count = 0;
    while (at < n) {
        ++count;
        if (bits.count() < kReferenceBits) {
            bits.Refill();
            if (bits.count() < 1) return false;
        }
        if (bits.Peek(1)) {
            if (bits.count() < kLiteralBits) return false;
            o[at++] = static_cast<std::uint8_t>(bits.Peek(kLiteralBits));
            bits.Skip(kLiteralBits);
            continue;
        }
        if (bits.count() < kReferenceBits) return false;
        const std::uint32_t item = bits.Peek(kReferenceBits);
        bits.Skip(kReferenceBits);
        const std::size_t distance = ((item >> 4) & 0xFF) + 1;
        const std::size_t length = (item & 0x0F) + 1;
        if (at >= distance && at + 16 <= n) {
            // 16 bytes at once: each step reads only bytes already final, and what lands past
            // `length` is overwritten by the next items.
            std::uint8_t* to = o + at;
            if (distance >= 8) {
                std::memcpy(to, to - distance, 8);
                std::memcpy(to + 8, to - distance + 8, 8);
            } else {
                RepeatShort(to, distance);
            }
            at += length;
        } else {
            const std::size_t copied = std::min(length, n - at);
            CopyBack(o, at, distance, copied);
            at += copied;
            cutOff = length - copied;
        }
    }
    if (excess) *excess = cutOff > 0 || bits.HasItem();
    if (items) *items = count;
    return true;
}

}  // namespace vnk
