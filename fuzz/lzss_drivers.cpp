#include "lzss_drivers.h"

#include <algorithm>

#include "lzss_decoder.h"
#include "lzss_encoder.h"

namespace vnk::fuzz {

namespace {

// The most output `inputBytes` can honestly give: all literals at 9 bits a byte for the encoder,
// all 16-byte back-references at 13 bits for the decoder.
std::size_t EncoderLimit(std::size_t inputBytes) {
    return 9 * inputBytes / 8 + 2;
}
std::size_t DecoderLimit(std::size_t inputBytes) {
    return 16 * (8 * inputBytes / 13 + 1);
}

// Drains `coder` until it asks for input (or has finished). Every area it reports full holds at
// least one byte, so with the limit on the output this always ends.
template <typename Coder>
std::string Drain(Coder& coder, SizeCycle& areas, std::vector<std::uint8_t>& out, std::size_t limit,
                  const char* name) {
    for (;;) {
        if (out.size() > limit) return std::string(name) + ": more output than the input holds";
        std::vector<std::uint8_t> area(areas.Next());
        std::size_t made = 0;
        const int result = coder.GetOutput(area.data(), area.size(), &made);
        if (result < 0) return std::string(name) + ": GetOutput gave " + std::to_string(result);
        if (made > area.size()) return std::string(name) + ": GetOutput overran its area";
        out.insert(out.end(), area.begin(), area.begin() + static_cast<std::ptrdiff_t>(made));
        if (result == 0) return {};
        if (made != area.size())
            return std::string(name) + ": GetOutput said full after " + std::to_string(made) +
                   " of " + std::to_string(area.size()) + " bytes";
    }
}

template <typename Coder>
std::string Feed(Coder& coder, std::span<const std::uint8_t> data, SizeCycle& pieces,
                 SizeCycle& areas, std::vector<std::uint8_t>& out, std::size_t limit,
                 const char* name) {
    std::size_t taken = 0;
    int idleTurns = 0;
    while (taken < data.size()) {
        const std::size_t want = std::min(pieces.Next(), data.size() - taken);
        std::size_t got = 0;
        const int result = coder.PutInput(data.data() + taken, want, &got);
        if (result < 0) return std::string(name) + ": PutInput gave " + std::to_string(result);
        if (got > want) return std::string(name) + ": PutInput took more than it was given";
        taken += got;
        idleTurns = got == 0 ? idleTurns + 1 : 0;
        if (idleTurns > 2) return std::string(name) + ": takes no input and gives no output";
        std::string problem = Drain(coder, areas, out, limit, name);
        if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace

std::string EncodeInPieces(std::span<const std::uint8_t> data, SizeCycle pieces, SizeCycle areas,
                           std::vector<std::uint8_t>& out) {
    LzssEncoder encoder;
    out.clear();
    const std::size_t limit = EncoderLimit(data.size());
    std::string problem = Feed(encoder, data, pieces, areas, out, limit, "encoder");
    // One drain after EndInput finishes the stream.
    for (int turn = 0; problem.empty() && encoder.EndInput() == 1; ++turn) {
        if (turn > 1) return "encoder: never finishes";
        problem = Drain(encoder, areas, out, limit, "encoder");
    }
    return problem;
}

std::string DecodeInPieces(std::span<const std::uint8_t> packed, SizeCycle pieces, SizeCycle areas,
                           std::vector<std::uint8_t>& out) {
    LzssDecoder decoder;
    out.clear();
    const std::size_t limit = DecoderLimit(packed.size());
    std::string problem = Feed(decoder, packed, pieces, areas, out, limit, "decoder");
    std::size_t before = out.size();
    while (problem.empty() && decoder.EndInput() == 1) {
        const LzssDecoder::State state = decoder.state();
        problem = Drain(decoder, areas, out, limit, "decoder");
        if (out.size() == before && decoder.state() == state && decoder.EndInput() == 1)
            return "decoder: holds input it never decodes";
        before = out.size();
    }
    return problem;
}

}  // namespace vnk::fuzz
