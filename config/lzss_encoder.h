#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vnk {

// Streaming LZSS encoder: a 256-byte window, back-references of 2..16 bytes, a literal costing
// 9 bits and a back-reference 13. It works in fixed state and never allocates. The packed bytes
// depend only on the data, not on how it is handed over.
class LzssEncoder {
  public:
    enum class State : std::uint8_t {
        AwaitingInput,
        IndexBuffer,
        FindMatch,
        EmitFlag,
        EmitLiteral,
        EmitDistance,
        EmitLength,
        ShiftHistory,
        Flush,
        Finished,
    };

    // 0 accepted (*taken says how many), -1 a null argument, -2 input after EndInput or while the
    // encoder still has output to give for the input it holds.
    int PutInput(const std::uint8_t* bytes, std::size_t count, std::size_t* taken);
    // 0 needs more input or finished, 1 the area is full and more may follow, -1 a null argument,
    // -2 an empty area or a broken state.
    int GetOutput(std::uint8_t* area, std::size_t size, std::size_t* produced);
    // 1 while output remains to be produced, 0 when finished.
    int EndInput();

    State state() const { return state_; }

  private:
    static constexpr int kWindow = 256;
    static constexpr int kMaxMatch = 16;

    void IndexBuffer();
    State FindMatch();
    void ShiftHistory();
    // Emits up to 8 bits, most significant first; the caller has made sure a byte fits.
    void EmitBits(unsigned value, int count, std::uint8_t* area, std::size_t* produced);

    std::uint16_t inputSize_ = 0;
    std::uint16_t scanIndex_ = 0;
    std::uint16_t matchLength_ = 0;
    std::uint16_t matchDistance_ = 0;
    std::uint16_t outgoingBits_ = 0;
    std::uint8_t outgoingBitCount_ = 0;
    std::uint8_t flags_ = 0;  // bit 0: finishing
    State state_ = State::AwaitingInput;
    std::uint8_t currentByte_ = 0;
    std::uint8_t bitMask_ = 0x80;
    std::array<std::int16_t, 2 * kWindow> chainIndex_{};
    // 0..255 the history before the input, 256..511 the input half.
    std::array<std::uint8_t, 2 * kWindow> buffer_{};
};

}  // namespace vnk
