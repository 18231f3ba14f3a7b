/*
 * Unpacks the bit stream in pieces of whatever size the caller supplies. PutInput fills a buffer;
 * GetOutput steps a state machine that draws bits from it through ReadBits and writes each byte
 * both to the caller's area and to a 256-byte ring of history. Progress is kept in the members, so
 * the next call resumes where input or room ran out.
 */
#include "lzss_decoder.h"

#include <algorithm>
#include <cstring>

namespace vnk {

int LzssDecoder::PutInput(const std::uint8_t* bytes, std::size_t count, std::size_t* taken) {
    if (bytes == nullptr || taken == nullptr) return -1;
    // inputSize_ marks the end of the filled part, not the unread count, so room returns only once
    // ReadBits has drained the whole buffer.
    const std::size_t room = kInputBufferSize - inputSize_;
    if (room == 0) {
        *taken = 0;
        return 1;
    }
    const std::size_t n = std::min(room, count);
    std::memcpy(input_.data() + inputSize_, bytes, n);
    inputSize_ = static_cast<std::uint16_t>(inputSize_ + n);
    *taken = n;
    return 0;
}

int LzssDecoder::EndInput() const {
    // Bits left in the current byte are not counted: up to 7 zero bits of padding read as flag 0,
    // then fall short of a distance.
    return (state_ == State::CopyMatch || inputSize_ > 0) ? 1 : 0;
}

// bitMask_ marks the next unread bit: with no input buffered, 4 bits need a mask of at least 0x08,
// as 0x04 leaves only three.
int LzssDecoder::ReadBits(int count) {
    // Without buffered input, the bits left in the current byte must cover the whole read.
    if (inputSize_ == 0 && bitMask_ < (1u << (count - 1))) return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (bitMask_ == 0) {
            currentByte_ = input_[inputIndex_++];
            if (inputIndex_ == inputSize_) {
                inputIndex_ = 0;
                inputSize_ = 0;
            }
            bitMask_ = 0x80;
        }
        value = (value << 1) | ((currentByte_ & bitMask_) ? 1 : 0);
        bitMask_ >>= 1;
    }
    return value;
}

int LzssDecoder::GetOutput(std::uint8_t* area, std::size_t size, std::size_t* produced) {
    if (area == nullptr || produced == nullptr) return -1;
    *produced = 0;
    for (;;) {
        const State before = state_;
        switch (state_) {
            case State::ReadFlag: {
                const int flag = ReadBits(1);
                if (flag == 1) {
                    state_ = State::CopyLiteral;
                } else if (flag == 0) {
                    outputIndex_ = 0;
                    state_ = State::ReadDistance;
                }
                break;
            }
            case State::CopyLiteral: {
                // Room is checked first because ReadBits consumes the bits, and the literal would
                // be lost.
                if (*produced >= size) break;
                const int byte = ReadBits(8);
                if (byte < 0) break;
                window_[head_ & 0xFF] = static_cast<std::uint8_t>(byte);
                ++head_;
                area[(*produced)++] = static_cast<std::uint8_t>(byte);
                state_ = State::ReadFlag;
                break;
            }
            case State::ReadDistance: {
                const int bits = ReadBits(8);
                if (bits < 0) break;
                // Stored 0..255 means distance 1..256; 256 masks to the head's own slot, the
                // oldest byte, read just before it is overwritten.
                outputIndex_ = static_cast<std::uint16_t>(bits + 1);
                state_ = State::ReadLength;
                break;
            }
            case State::ReadLength: {
                const int bits = ReadBits(4);
                if (bits < 0) break;
                outputCount_ = static_cast<std::uint16_t>(bits + 1);
                state_ = State::CopyMatch;
                break;
            }
            case State::CopyMatch: {
                const std::size_t n = std::min<std::size_t>(outputCount_, size - *produced);
                // One byte at a time: a copy longer than its distance repeats what it just wrote.
                for (std::size_t i = 0; i < n; ++i) {
                    const std::uint8_t byte = window_[(head_ - outputIndex_) & 0xFF];
                    window_[head_ & 0xFF] = byte;
                    ++head_;
                    area[(*produced)++] = byte;
                }
                outputCount_ = static_cast<std::uint16_t>(outputCount_ - n);
                if (outputCount_ == 0) state_ = State::ReadFlag;
                break;
            }
            default:
                return -2;
        }
        // A step that completes changes the state, so an unchanged one means input or room ran
        // out.
        if (state_ == before) return *produced == size ? 1 : 0;
    }
}

}  // namespace vnk
