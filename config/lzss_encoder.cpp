/*
 * Packs bytes into a bit stream of literals and back-references, one window of input at a time.
 * PutInput collects input behind 256 bytes of history; once the input half is full or EndInput is
 * called, GetOutput indexes the buffer, then alternates between finding a match and emitting its
 * bits. Near the end of a window it shifts the history and waits for input again. Callers
 * alternate PutInput and GetOutput, then call EndInput and drain the rest.
 */
#include "lzss_encoder.h"

#include <algorithm>
#include <cstring>

namespace vnk {

namespace {
constexpr std::uint8_t kFinishing = 0x01;
}

int LzssEncoder::PutInput(const std::uint8_t* bytes, std::size_t count, std::size_t* taken) {
    if (bytes == nullptr || taken == nullptr) return -1;
    if ((flags_ & kFinishing) || state_ != State::AwaitingInput) return -2;
    const std::size_t room = kWindow - inputSize_;
    const std::size_t n = std::min(room, count);
    std::memcpy(buffer_.data() + kWindow + inputSize_, bytes, n);
    inputSize_ = static_cast<std::uint16_t>(inputSize_ + n);
    *taken = n;
    // A partly filled window stays waiting, so the points where matching pauses do not depend on
    // the sizes of the caller's pieces.
    if (n == room) state_ = State::IndexBuffer;
    return 0;
}

int LzssEncoder::EndInput() {
    // In the middle of a window only the flag changes; the next FindMatch sees it and encodes down
    // to the last byte.
    flags_ |= kFinishing;
    if (state_ == State::AwaitingInput) state_ = State::IndexBuffer;
    return state_ == State::Finished ? 0 : 1;
}

// Links each position to the previous one holding the same byte value, or -1. For A, B, A at
// 256..258, entry 258 holds 256. Shifting moves the bytes, so the index is rebuilt for each
// window.
void LzssEncoder::IndexBuffer() {
    std::array<std::int16_t, 256> last;
    last.fill(-1);
    const int end = kWindow + inputSize_;
    for (int i = 0; i < end; ++i) {
        const std::uint8_t v = buffer_[i];
        chainIndex_[i] = last[v];
        last[v] = static_cast<std::int16_t>(i);
    }
}

LzssEncoder::State LzssEncoder::FindMatch() {
    const bool finishing = flags_ & kFinishing;
    // Signed on purpose: with fewer bytes than the lookahead the bound is negative.
    const int lookahead = finishing ? 1 : kMaxMatch;
    // Until the end is known, scanning stops when fewer than 16 bytes remain, since later input
    // could lengthen a match.
    if (static_cast<int>(scanIndex_) > static_cast<int>(inputSize_) - lookahead)
        return finishing ? State::Flush : State::ShiftHistory;

    const int s = scanIndex_;
    const int p = kWindow + s;
    const int maxLength = std::min(kMaxMatch, static_cast<int>(inputSize_) - s);
    const std::uint8_t* data = buffer_.data();
    int best = 0;
    int bestPosition = -1;
    // The chain runs from the nearest candidate backwards, and q >= s keeps the distance within
    // 256, as p is 256 + s. A candidate must match at offset best to beat it; the strict
    // comparison below keeps the nearest of equal lengths. A match may run past p into the bytes
    // it encodes.
    for (int q = chainIndex_[p]; q >= s; q = chainIndex_[q]) {
        if (data[q + best] != data[p + best]) continue;
        int length = 1;
        while (length < maxLength && data[q + length] == data[p + length])
            ++length;
        if (length > best) {
            best = length;
            bestPosition = q;
            if (length == maxLength) break;
        }
    }
    // Two literals cost 18 bits against 13 for a reference, but a single one costs only 9.
    if (best >= 2) {
        matchLength_ = static_cast<std::uint16_t>(best);
        matchDistance_ = static_cast<std::uint16_t>(p - bestPosition);
    } else {
        ++scanIndex_;
        matchLength_ = 0;
    }
    return State::EmitFlag;
}

void LzssEncoder::ShiftHistory() {
    const int s = scanIndex_;
    // Puts the 256 bytes before the scan position at 0..255 and the unread input at 256. With s =
    // 245 in a full window, old index 501 becomes 256 and 11 bytes remain. The ranges overlap,
    // hence memmove.
    std::memmove(buffer_.data(), buffer_.data() + s, 2 * kWindow - s);
    inputSize_ = static_cast<std::uint16_t>(inputSize_ - s);
    scanIndex_ = 0;
}

// At most 8 bits complete at most one byte, so one free byte is room enough. A lone 0x41 goes out
// as flag 1 and 01000001: 0xA0 is written and one bit stays pending in currentByte_.
void LzssEncoder::EmitBits(unsigned value, int count, std::uint8_t* area, std::size_t* produced) {
    for (int i = count - 1; i >= 0; --i) {
        if (value & (1u << i)) currentByte_ |= bitMask_;
        bitMask_ >>= 1;
        if (bitMask_ == 0) {
            area[(*produced)++] = currentByte_;
            currentByte_ = 0;
            bitMask_ = 0x80;
        }
    }
}

int LzssEncoder::GetOutput(std::uint8_t* area, std::size_t size, std::size_t* produced) {
    if (area == nullptr || produced == nullptr) return -1;
    if (size == 0) return -2;
    *produced = 0;
    for (;;) {
        const bool room = *produced < size;
        switch (state_) {
            case State::AwaitingInput:
                return 0;
            case State::IndexBuffer:
                IndexBuffer();
                state_ = State::FindMatch;
                break;
            case State::FindMatch:
                state_ = FindMatch();
                break;
            case State::EmitFlag:
                // Returning before any bit is emitted leaves the state untouched, so the next call
                // repeats this step with a new area.
                if (!room) return 1;
                if (matchLength_ == 0) {
                    EmitBits(1, 1, area, produced);
                    state_ = State::EmitLiteral;
                } else {
                    EmitBits(0, 1, area, produced);
                    outgoingBits_ = static_cast<std::uint16_t>(matchDistance_ - 1);
                    outgoingBitCount_ = 8;
                    state_ = State::EmitDistance;
                }
                break;
            case State::EmitLiteral:
                if (!room) return 1;
                // The byte just passed by the scan.
                EmitBits(buffer_[kWindow - 1 + scanIndex_], 8, area, produced);
                state_ = State::FindMatch;
                break;
            case State::EmitDistance:
                if (!room) return 1;
                EmitBits(outgoingBits_, outgoingBitCount_, area, produced);
                outgoingBits_ = static_cast<std::uint16_t>(matchLength_ - 1);
                outgoingBitCount_ = 4;
                state_ = State::EmitLength;
                break;
            case State::EmitLength:
                if (!room) return 1;
                EmitBits(outgoingBits_, outgoingBitCount_, area, produced);
                outgoingBitCount_ = 0;
                // A match is passed only here, after its length is out, whereas FindMatch has
                // already stepped over a literal.
                scanIndex_ = static_cast<std::uint16_t>(scanIndex_ + matchLength_);
                matchLength_ = 0;
                state_ = State::FindMatch;
                break;
            case State::ShiftHistory:
                ShiftHistory();
                state_ = State::AwaitingInput;
                break;
            case State::Flush:
                if (!room) return 1;
                // A mask of 0x80 means no bits are pending; otherwise the last byte goes out with
                // its unused low bits zero.
                if (bitMask_ != 0x80) area[(*produced)++] = currentByte_;
                state_ = State::Finished;
                break;
            case State::Finished:
                return 0;
            default:
                return -2;
        }
    }
}

}  // namespace vnk
