#include <vector>

#include "byte_source.h"
#include "lzss_drivers.h"
#include "properties.h"
#include "reference_lzss.h"

namespace vnk::fuzz {

namespace {

// Up to four piece sizes and four area sizes, each 1..600 (past the coders' own buffers of 256
// and 1024 bytes), then the data.
std::vector<std::size_t> Sizes(ByteSource& source) {
    std::vector<std::size_t> sizes(source.Number(1, 4));
    for (std::size_t& size : sizes)
        size = source.Number(1, 600);
    return sizes;
}

}  // namespace

std::string CheckLzssStreams(std::span<const std::uint8_t> data) {
    ByteSource source(data);
    const std::vector<std::size_t> pieces = Sizes(source);
    const std::vector<std::size_t> areas = Sizes(source);
    const std::span<const std::uint8_t> payload = source.Rest();
    const std::size_t n = payload.size();

    // All at once into one large area: the encoding every other way of feeding must match.
    std::vector<std::uint8_t> whole;
    std::string problem =
        EncodeInPieces(payload, SizeCycle({n + 1}), SizeCycle({2 * n + 16}), whole);
    if (!problem.empty()) return "in one piece, " + problem;
    std::vector<std::uint8_t> pieced;
    problem = EncodeInPieces(payload, SizeCycle(pieces), SizeCycle(areas), pieced);
    if (!problem.empty()) return "in pieces, " + problem;
    if (pieced != whole) return "the packed bytes depend on the pieces the input came in";

    std::vector<std::uint8_t> decoded;
    problem = DecodeInPieces(whole, SizeCycle(pieces), SizeCycle(areas), decoded);
    if (!problem.empty()) return "decoding packed data, " + problem;
    if (decoded != std::vector<std::uint8_t>(payload.begin(), payload.end()))
        return "decode(encode(x)) differs from x";
    if (ReferenceUnpack(whole, n + 1) != decoded)
        return "the reference decoder reads the packed data differently";

    // Any bytes are a stream of some sort; both decoders must read it alike.
    std::vector<std::uint8_t> streamed;
    problem = DecodeInPieces(payload, SizeCycle(pieces), SizeCycle(areas), streamed);
    if (!problem.empty()) return "decoding the input, " + problem;
    if (ReferenceUnpack(payload, streamed.size() + 1) != streamed)
        return "the streaming decoder reads the input differently from the reference";
    return {};
}

}  // namespace vnk::fuzz
