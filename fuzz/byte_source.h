#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vnk::fuzz {

// Takes control values off the front of a fuzz input; what is left is the payload. Reading past
// the end gives zeros, so every input means something and small changes stay small.
class ByteSource {
  public:
    explicit ByteSource(std::span<const std::uint8_t> data) : data_(data) {}

    // A number in low..high, from as few bytes as the range needs (at most 3).
    std::uint32_t Number(std::uint32_t low, std::uint32_t high) {
        const std::uint32_t range = high - low + 1;
        std::uint32_t value = 0;
        for (int i = 0; i < BytesFor(range); ++i)
            value |= std::uint32_t(Byte()) << (8 * i);
        return low + value % range;
    }

    std::span<const std::uint8_t> Rest() const { return data_; }

    // The bytes Number(low, high) reads as `value`; seed corpora are written with it.
    static void Put(std::vector<std::uint8_t>& out, std::uint32_t value, std::uint32_t low,
                    std::uint32_t high) {
        const std::uint32_t offset = value - low;
        for (int i = 0; i < BytesFor(high - low + 1); ++i)
            out.push_back(static_cast<std::uint8_t>(offset >> (8 * i)));
    }

  private:
    static int BytesFor(std::uint32_t range) {
        return range <= 0x100 ? 1 : range <= 0x10000 ? 2 : 3;
    }

    std::uint8_t Byte() {
        if (data_.empty()) return 0;
        const std::uint8_t byte = data_.front();
        data_ = data_.subspan(1);
        return byte;
    }

    std::span<const std::uint8_t> data_;
};

}  // namespace vnk::fuzz
