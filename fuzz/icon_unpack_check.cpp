#include <vector>

#include "byte_source.h"
#include "configuration_file.h"
#include "icon_pixels.h"
#include "properties.h"
#include "reference_lzss.h"

namespace vnk::fuzz {

std::string CheckIconUnpacking(std::span<const std::uint8_t> data) {
    ByteSource source(data);
    // Up to three icon pairs, so streams that end at, before and after a pair all come up.
    const std::size_t expected = source.Number(0, 3 * ConfigurationFile::kIconPairBytes);
    const std::span<const std::uint8_t> packed = source.Rest();

    bool excess = true;
    const auto unpacked = UnpackIconPixels(packed, expected, &excess);
    const std::vector<std::uint8_t> reference = ReferenceUnpack(packed, expected + 1);
    if (reference.size() < expected) {
        if (unpacked) return "unpacked " + std::to_string(expected) + " bytes the data lacks";
        return {};
    }
    if (!unpacked) return "refused data that holds " + std::to_string(expected) + " bytes";
    if (!std::equal(unpacked->begin(), unpacked->end(), reference.begin(),
                    reference.begin() + static_cast<std::ptrdiff_t>(expected)) ||
        unpacked->size() != expected)
        return "unpacked bytes differ from the reference decoder's";
    if (excess != (reference.size() > expected))
        return excess ? "reports excess data that is not there" : "misses the excess data";
    if (UnpackIconPixels(packed, expected) != unpacked)
        return "the result depends on whether excess is asked for";
    return {};
}

}  // namespace vnk::fuzz
