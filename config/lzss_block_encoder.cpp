#include "lzss_block_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace vnk {

namespace {

// Positions count from the start of the zero history: data byte i sits at kHistory + i.
constexpr std::int64_t kHistory = 256;
constexpr std::int64_t kWindow = 256;
constexpr int kMaxMatch = 16;
// Positions are indexed a chunk ahead of the parse; the ring holds the starts recorded for that
// chunk and for the window behind the parse.
constexpr std::int64_t kChunk = 4096;
constexpr std::int64_t kRing = 2 * kChunk;
// Whole bytes of the stream gather in a block this large before they are stored.
constexpr std::size_t kStage = 256;

std::uint32_t Load16(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint64_t Load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void StoreBigEndian64(std::uint8_t* p, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    std::memcpy(p, &v, sizeof v);
}

// How many of the first 16 bytes agree; both ranges must hold 16 bytes.
int CommonLength16(const std::uint8_t* a, const std::uint8_t* b) {
    if constexpr (std::endian::native == std::endian::little) {
        const int low = std::countr_zero(Load64(a) ^ Load64(b)) >> 3;
        const int high = std::countr_zero(Load64(a + 8) ^ Load64(b + 8)) >> 3;
        return low < 8 ? low : 8 + high;
    } else {
        int length = 0;
        while (length < kMaxMatch && a[length] == b[length])
            ++length;
        return length;
    }
}

struct Match {
    int length = 1;  // below 2: a literal
    std::int64_t distance = 0;
};

// The encoder's candidates for a position, nearest first, are the earlier positions within
// the window that start with the same two bytes. For each position the index keeps the previous
// start of its pair and the one before that, so a walk takes two candidates per dependent load.
// Starts are kept only as their low 16 bits; read back as a position within the window such a
// start is either exact or a position whose pair differs (an exact one would be a later start
// than the one recorded), so a walk ends at the first candidate that does not agree in two
// bytes.
class PairStarts {
  public:
    PairStarts() : latest_(new std::uint32_t[1 << 16]()) {}

    void Insert(std::int64_t position, std::uint32_t pair) {
        const std::uint32_t starts = latest_[pair];  // the last start low, the one before high
        previous_[position & (kRing - 1)] = static_cast<std::uint16_t>(starts);
        beforePrevious_[position & (kRing - 1)] = static_cast<std::uint16_t>(starts >> 16);
        latest_[pair] = starts << 16 | static_cast<std::uint16_t>(position);
    }

    // For positions indexed and not more than a window behind the last one searched.
    std::int64_t Previous(std::int64_t position) const {
        return Back(position, previous_[position & (kRing - 1)]);
    }
    std::int64_t SecondPrevious(std::int64_t position) const {
        return Back(position, beforePrevious_[position & (kRing - 1)]);
    }

  private:
    // The latest position before `position` whose low 16 bits are `low`.
    static std::int64_t Back(std::int64_t position, std::uint32_t low) {
        return position - 1 - ((position - 1 - low) & 0xFFFF);
    }

    std::unique_ptr<std::uint32_t[]> latest_;
    std::array<std::uint16_t, kRing> previous_{};
    std::array<std::uint16_t, kRing> beforePrevious_{};
};

class BlockEncoder {
  public:
    explicit BlockEncoder(std::span<const std::uint8_t> data)
        : data_(data.data()), end_(kHistory + static_cast<std::int64_t>(data.size())) {}

    std::optional<std::vector<std::uint8_t>> Encode(std::size_t byteLimit) {
        const auto n = static_cast<std::size_t>(end_ - kHistory);
        // At worst nine bits a byte. Reserving does not touch the memory; only what is written is.
        std::vector<std::uint8_t> packed;
        packed.reserve(std::min(byteLimit, n + n / 8 + 1));
        // Each item writes 8 bytes here, of which the whole ones count; they go to `packed` a
        // block at a time.
        std::array<std::uint8_t, kStage + 8> stage;
        std::size_t staged = 0;
        // The bits not yet in whole bytes: the low `pendingBits` (< 8) of `pending`.
        std::uint64_t pending = 0;
        int pendingBits = 0;

        std::int64_t indexed = 0;
        std::int64_t p = kHistory;
        while (p < end_) {
            if (p >= indexed) {
                const std::int64_t to = std::min(end_, std::max(indexed, p) + kChunk);
                Index(indexed, to);
                indexed = to;
            }
            const bool inside = p >= kHistory + kWindow && end_ - p >= kMaxMatch;
            const Match match = inside ? FindInside(p) : FindAtEdge(p);
            const bool reference = match.length >= 2;
            // Flag 0, distance - 1, length - 1; or flag 1 and the byte.
            const std::uint64_t item =
                reference
                    ? static_cast<std::uint64_t>((match.distance - 1) << 4 | (match.length - 1))
                    : 0x100u | data_[p - kHistory];
            const int itemBits = reference ? 13 : 9;
            pending = pending << itemBits | item;
            pendingBits += itemBits;
            StoreBigEndian64(stage.data() + staged, pending << (64 - pendingBits));
            staged += pendingBits >> 3;
            pendingBits &= 7;
            if (staged >= kStage) {
                if (packed.size() + staged >= byteLimit) return std::nullopt;
                packed.insert(packed.end(), stage.data(), stage.data() + staged);
                staged = 0;
            }
            p += match.length;
        }
        if (packed.size() + staged >= byteLimit) return std::nullopt;
        packed.insert(packed.end(), stage.data(), stage.data() + staged);
        if (pendingBits > 0)
            packed.push_back(static_cast<std::uint8_t>(pending << (8 - pendingBits)));
        return packed;
    }

  private:
    std::uint8_t At(std::int64_t position) const {
        return position < kHistory ? 0 : data_[position - kHistory];
    }

    // Indexes the positions [from, to) that start a pair.
    void Index(std::int64_t from, std::int64_t to) {
        to = std::min(to, end_ - 1);
        std::int64_t g = from;
        for (; g < to && g < kHistory; ++g)
            starts_.Insert(g, At(g) | At(g + 1) << 8);
        for (; g < to; ++g)
            starts_.Insert(g, Load16(data_ + (g - kHistory)));
    }

    // Away from both ends: 16 bytes to compare, and every candidate inside the data. Only a
    // strictly longer match replaces the best, so the nearest of equal ones stays.
    Match FindInside(std::int64_t p) const {
        const std::uint8_t* current = data_ + (p - kHistory);
        const std::int64_t floor = p - kWindow;
        Match best;
        std::int64_t q = starts_.Previous(p);
        while (q >= floor) {
            int length = CommonLength16(data_ + (q - kHistory), current);
            if (length < 2) break;
            if (length > best.length) {
                best = {length, p - q};
                if (length == kMaxMatch) break;
            }
            const std::int64_t next = starts_.Previous(q);
            const std::int64_t afterNext = starts_.SecondPrevious(q);
            if (next < floor) break;
            length = CommonLength16(data_ + (next - kHistory), current);
            if (length < 2) break;
            if (length > best.length) {
                best = {length, p - next};
                if (length == kMaxMatch) break;
            }
            q = afterNext;
        }
        return best;
    }

    // Near the zero history or the end of the data: byte by byte, a match at most as long as the
    // data left.
    Match FindAtEdge(std::int64_t p) const {
        const int maxLength = static_cast<int>(std::min<std::int64_t>(kMaxMatch, end_ - p));
        Match best;
        if (maxLength < 2) return best;
        const std::int64_t floor = p - kWindow;
        for (std::int64_t q = starts_.Previous(p); q >= floor; q = starts_.Previous(q)) {
            int length = 0;
            while (length < maxLength && At(q + length) == At(p + length))
                ++length;
            if (length < 2) break;
            if (length > best.length) {
                best = {length, p - q};
                if (length == maxLength) break;
            }
        }
        return best;
    }

    const std::uint8_t* data_;
    std::int64_t end_;
    PairStarts starts_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeLzssBlock(std::span<const std::uint8_t> data,
                                                         std::size_t byteLimit) {
    return BlockEncoder(data).Encode(byteLimit);
}

}  // namespace vnk
