// The decoder run while the page is idle after its start. A page's first open of a large file
// took three times its third: the decoder's long loop ran in the engine's baseline code, and the
// memory of a load (about 5 MB) was fresh, each page of it a fault. Run once beforehand on
// buffers of a load's sizes, which the allocator then hands to the user's first open, that open
// meets optimised code and memory already in use. Two steps, so neither holds the page long.
#include <cstdint>
#include <cstring>
#include <vector>

#include "crc32.h"
#include "crossing_wire.h"
#include "icon_bitmap.h"
#include "icon_set.h"
#include "large_buffer.h"
#include "lzss_block_decoder.h"

namespace {

// Any bits are a stream of literals and back-references, so pseudo-random ones make the decoder
// do what a file's pictures make it do, without packing anything first.
constexpr std::size_t kPackedBytes = 800'000;  // a 60-icon file is about 780 KB

vnk::LargeByteBuffer& Packed() {
    static vnk::LargeByteBuffer packed;
    return packed;
}

void Decode(const vnk::LargeByteBuffer& packed) {
    const std::size_t pixels = vnk::kMaxCustomIcons * 2 * vnk::IconBitmap::kBytes;
    vnk::LargeByteBuffer out(pixels);
    vnk::DecodeLzssBlock(packed, out);
    // The two icon lists a load fills.
    const std::size_t half = vnk::kMaxCustomIcons * vnk::IconBitmap::kBytes;
    std::vector<vnk::IconBitmap> off(vnk::kMaxCustomIcons), on(vnk::kMaxCustomIcons);
    std::memcpy(off.data(), out.data(), half);
    std::memcpy(on.data(), out.data() + half, half);
}

// Step 0 makes the stream, checks it as a load checks a file and decodes it; step 1 decodes it
// again, now in optimised code. Returns whether a step remains.
bool WarmUp(int step) {
    vnk::LargeByteBuffer& packed = Packed();
    if (step == 0) {
        packed.resize(kPackedBytes);
        std::uint64_t state = 0x9e3779b97f4a7c15u;
        for (std::uint8_t& byte : packed) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            byte = static_cast<std::uint8_t>(state >> 24);
        }
        volatile std::uint32_t crc =
            vnk::ComputeCrc32(packed.data(), static_cast<std::uint32_t>(packed.size()), 0);
        (void)crc;
        Decode(packed);
        return true;
    }
    Decode(packed);
    vnk::LargeByteBuffer().swap(packed);
    return false;
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_warm_up) {
    VNK_FUNCTION(warmUp, &WarmUp);
}
