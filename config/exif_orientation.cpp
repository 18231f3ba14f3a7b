/*
 * Walks from the EXIF signature through the TIFF header to the first directory and looks there for
 * the orientation entry. TiffReader supplies the byte order and the bounds test, and whatever does
 * not fit ends the walk with 1.
 */
#include "exif_orientation.h"

#include <cstring>

namespace vnk {

namespace {

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// Reads the TIFF structure in the byte order its header names; every read is bounds-checked.
class TiffReader {
  public:
    TiffReader(std::span<const std::uint8_t> bytes, bool bigEndian)
        : bytes_(bytes), bigEndian_(bigEndian) {}

    // Subtracting only after the first comparison keeps a huge offset or length from wrapping
    // round.
    bool Has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    // U16 and U32 test nothing themselves: the caller must first have made sure of the bytes,
    // through Has or a size check.
    std::uint16_t U16(std::size_t offset) const {
        const std::uint8_t* p = bytes_.data() + offset;
        return static_cast<std::uint16_t>(bigEndian_ ? p[0] << 8 | p[1] : p[1] << 8 | p[0]);
    }
    std::uint32_t U32(std::size_t offset) const {
        const std::uint32_t high = U16(offset), low = U16(offset + 2);
        return bigEndian_ ? high << 16 | low : low << 16 | high;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    bool bigEndian_;
};

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> app1) {
    static constexpr char kSignature[6] = {'E', 'x', 'i', 'f', '\0', '\0'};
    if (app1.size() < sizeof kSignature || std::memcmp(app1.data(), kSignature, 6) != 0) return 1;
    // Offsets inside the block count from the TIFF header, so the signature is cut off first.
    const std::span<const std::uint8_t> tiff = app1.subspan(sizeof kSignature);
    // These 8 bytes cover the fixed reads at 0, 2 and 4 below.
    if (tiff.size() < 8) return 1;
    bool bigEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        bigEndian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else
        return 1;
    const TiffReader reader(tiff, bigEndian);
    if (reader.U16(2) != 42) return 1;
    const std::uint64_t ifd = reader.U32(4);
    if (!reader.Has(ifd, 2)) return 1;
    const unsigned entries = reader.U16(static_cast<std::size_t>(ifd));
    for (unsigned i = 0; i < entries; ++i) {
        // With the directory at 8, entry 1 starts at 8 + 2 + 12 = 22. The sum is 64-bit, so an
        // offset near 4 GiB cannot wrap past the check.
        const std::uint64_t entry = ifd + 2 + 12ULL * i;
        if (!reader.Has(entry, 12)) return 1;
        const auto at = static_cast<std::size_t>(entry);
        if (reader.U16(at) != kOrientationTag) continue;
        // A SHORT with one value sits in the first two bytes of the entry's value field.
        if (reader.U16(at + 2) != kShortType || reader.U32(at + 4) != 1) return 1;
        const int orientation = reader.U16(at + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : 1;
    }
    return 1;
}

}  // namespace vnk
