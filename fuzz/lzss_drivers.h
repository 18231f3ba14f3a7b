#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vnk::fuzz {

// Sizes handed out in turn, over and over.
class SizeCycle {
  public:
    explicit SizeCycle(std::vector<std::size_t> sizes) : sizes_(std::move(sizes)) {}
    std::size_t Next() { return sizes_[next_++ % sizes_.size()]; }

  private:
    std::vector<std::size_t> sizes_;
    std::size_t next_ = 0;
};

// Drive the streaming coders the way a caller with little memory would: input in pieces of the
// next size from `pieces`, output drained through areas of the next size from `areas`. Each
// returns an empty string and fills `out`, or says how the coder broke its contract (a negative
// result, a full area reported half empty, no progress).
std::string EncodeInPieces(std::span<const std::uint8_t> data, SizeCycle pieces, SizeCycle areas,
                           std::vector<std::uint8_t>& out);
std::string DecodeInPieces(std::span<const std::uint8_t> packed, SizeCycle pieces, SizeCycle areas,
                           std::vector<std::uint8_t>& out);

}  // namespace vnk::fuzz
