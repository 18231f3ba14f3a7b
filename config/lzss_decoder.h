#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vnk {

// Streaming decoder for the LzssEncoder's stream. It accepts back-references of 1..16 bytes; the
// history before the first byte counts as 256 zero bytes. Fixed state, no allocation.
class LzssDecoder {
  public:
    enum class State : std::uint8_t {
        ReadFlag,
        CopyLiteral,
        ReadDistance,
        ReadLength,
        CopyMatch,
    };

    // 0 accepted (*taken says how many), 1 the input buffer is full and nothing was taken,
    // -1 a null argument.
    int PutInput(const std::uint8_t* bytes, std::size_t count, std::size_t* taken);
    // 0 needs more input, 1 the area is full and more may follow, -1 a null argument, -2 a broken
    // state.
    int GetOutput(std::uint8_t* area, std::size_t size, std::size_t* produced);
    // 1 while a back-reference is still being copied or packed input is still buffered, else 0.
    int EndInput() const;

    State state() const { return state_; }

  private:
    static constexpr int kInputBufferSize = 1024;

    // Reads `count` bits (at most 8), or returns -1 and reads nothing when they are not all there.
    int ReadBits(int count);

    std::uint16_t inputSize_ = 0;
    std::uint16_t inputIndex_ = 0;
    std::uint16_t outputCount_ = 0;
    std::uint16_t outputIndex_ = 0;
    std::uint16_t head_ = 0;
    State state_ = State::ReadFlag;
    std::uint8_t currentByte_ = 0;
    std::uint8_t bitMask_ = 0;
    std::array<std::uint8_t, kInputBufferSize> input_{};
    std::array<std::uint8_t, 256> window_{};
};

}  // namespace vnk
