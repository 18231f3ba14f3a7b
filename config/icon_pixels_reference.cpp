/*
 * Packs bytes with the streaming LzssEncoder and unpacks them with LzssDecoder, each time into one
 * output buffer of fixed size. Both directions feed as much input as the coder accepts, drain its
 * output and repeat. Once the input is used up, a 1 from EndInput calls for another drain. A coder
 * error or a result of the wrong size gives nullopt, without partial data.
 */
#include "icon_pixels_reference.h"

#include "lzss_decoder.h"
#include "lzss_encoder.h"

namespace vnk {

std::optional<std::vector<std::uint8_t>> PackIconPixelsReference(
    std::span<const std::uint8_t> raw) {
    const std::size_t n = raw.size();
    if (n == 0) return std::nullopt;
    LzssEncoder encoder;
    // The area is no larger than the input, so data that would grow fails: a single byte becomes a
    // 9-bit literal, which needs two bytes and has room for one.
    std::vector<std::uint8_t> area(n);
    std::size_t produced = 0;
    std::size_t taken = 0;
    while (taken < n) {
        std::size_t got = 0;
        if (encoder.PutInput(raw.data() + taken, n - taken, &got) != 0) return std::nullopt;
        taken += got;
        std::size_t made = 0;
        const int result = encoder.GetOutput(area.data() + produced, n - produced, &made);
        if (result < 0) return std::nullopt;
        produced += made;
        if (produced == n) break;
    }
    // The area filled up while input was still waiting, so the packed form cannot fit.
    if (taken < n) return std::nullopt;
    int result = encoder.EndInput();
    while (result == 1) {
        std::size_t made = 0;
        // A full area is misuse here, which fails the pack.
        if (encoder.GetOutput(area.data() + produced, n - produced, &made) < 0) return std::nullopt;
        produced += made;
        result = encoder.EndInput();
    }
    if (result != 0) return std::nullopt;
    area.resize(produced);
    return area;
}

namespace {

// Runs the decoder on past the expected end to see whether the stream holds more bytes.
bool ProducesMore(LzssDecoder& decoder, std::span<const std::uint8_t> packed, std::size_t taken) {
    std::uint8_t probe;
    std::size_t made = 0;
    while (taken < packed.size()) {
        std::size_t got = 0;
        // This must be the decoder that filled the output: a 16-byte back-reference cut off after
        // 10 bytes still has 6 to give, and one probe byte shows it.
        decoder.PutInput(packed.data() + taken, packed.size() - taken, &got);
        taken += got;
        decoder.GetOutput(&probe, 1, &made);
        if (made > 0) return true;
    }
    while (decoder.EndInput() == 1) {
        decoder.GetOutput(&probe, 1, &made);
        if (made > 0) return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> UnpackIconPixelsReference(
    std::span<const std::uint8_t> packed, std::size_t expected, bool* excess) {
    if (excess) *excess = false;
    LzssDecoder decoder;
    std::vector<std::uint8_t> out(expected);
    std::size_t produced = 0;
    std::size_t taken = 0;
    while (taken < packed.size() && produced < expected) {
        std::size_t got = 0;
        if (decoder.PutInput(packed.data() + taken, packed.size() - taken, &got) < 0)
            return std::nullopt;
        taken += got;
        std::size_t made = 0;
        if (decoder.GetOutput(out.data() + produced, expected - produced, &made) < 0)
            return std::nullopt;
        produced += made;
    }
    // Falling short here means all input was taken. If `out` filled first, EndInput is left to
    // ProducesMore, which may still have input to put.
    if (produced < expected) {
        while (decoder.EndInput() == 1 && produced < expected) {
            std::size_t made = 0;
            if (decoder.GetOutput(out.data() + produced, expected - produced, &made) < 0)
                return std::nullopt;
            produced += made;
        }
    }
    if (produced != expected) return std::nullopt;
    if (excess) *excess = ProducesMore(decoder, packed, taken);
    return out;
}

}  // namespace vnk
