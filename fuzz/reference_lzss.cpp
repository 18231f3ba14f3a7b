#include "reference_lzss.h"

namespace vnk::fuzz {

namespace {

class BitReader {
  public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Left() const { return 8 * bytes_.size() - position_; }
    unsigned Take(int count) {
        unsigned value = 0;
        for (int i = 0; i < count; ++i, ++position_) {
            const unsigned bit = (bytes_[position_ / 8] >> (7 - position_ % 8)) & 1;
            value = (value << 1) | bit;
        }
        return value;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace

std::vector<std::uint8_t> ReferenceUnpack(std::span<const std::uint8_t> packed, std::size_t limit) {
    std::vector<std::uint8_t> history(256, 0);
    BitReader bits(packed);
    while (history.size() - 256 < limit && bits.Left() >= 9) {
        if (bits.Take(1) == 1) {
            history.push_back(static_cast<std::uint8_t>(bits.Take(8)));
            continue;
        }
        if (bits.Left() < 12) break;
        const std::size_t distance = bits.Take(8) + 1;
        const std::size_t length = bits.Take(4) + 1;
        for (std::size_t i = 0; i < length && history.size() - 256 < limit; ++i)
            history.push_back(history[history.size() - distance]);
    }
    return {history.begin() + 256, history.end()};
}

}  // namespace vnk::fuzz
