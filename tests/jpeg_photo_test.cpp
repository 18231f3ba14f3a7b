// JPEGs as the icon editor reads picture files: EXIF orientation and CMYK, next to the built-in
// pictures' decoding, which must stay as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "exif_orientation.h"
#include "picture_decoder.h"
#include "test_support.h"

namespace vnk {
namespace {

using testing::Bytes;

struct Rgb {
    int r, g, b;
};

Rgb At(const DecodedPicture& picture, int x, int y) {
    const std::uint8_t* p =
        picture.bgr.data() + 3 * (static_cast<std::size_t>(y) * picture.width + x);
    return {p[2], p[1], p[0]};
}

int Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Bytes Fixture(const std::string& name) {
    return testing::ReadBytes(std::string(VNK_FIXTURE_DIR) + "/pictures/" + name);
}

// A picture to encode: `components` bytes a pixel (3: RGB, 4: CMYK as stored).
struct RawPicture {
    int width = 0;
    int height = 0;
    int components = 3;
    Bytes pixels;
};

struct EncodeOptions {
    bool adobeMarker = false;  // for CMYK: libjpeg writes Adobe's marker unless told not to
    bool ycck = false;         // for CMYK: stored as YCCK
    Bytes app1;                // contents of an APP1 marker to write, if any
};

void EncoderError(j_common_ptr info) {
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    ADD_FAILURE() << "libjpeg: " << message;
    std::abort();
}

const EncodeOptions kAdobe{.adobeMarker = true, .ycck = false, .app1 = {}};
const EncodeOptions kAdobeYcck{.adobeMarker = true, .ycck = true, .app1 = {}};

// Full quality, no chroma subsampling: the test pictures come back within a few levels.
Bytes Encode(const RawPicture& raw, const EncodeOptions& options = {}) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    errors.error_exit = EncoderError;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(raw.width);
    info.image_height = static_cast<JDIMENSION>(raw.height);
    info.input_components = raw.components;
    info.in_color_space = raw.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    if (raw.components == 4) {
        jpeg_set_colorspace(&info, options.ycck ? JCS_YCCK : JCS_CMYK);
        info.write_Adobe_marker = options.adobeMarker;
    }
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    if (!options.app1.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, options.app1.data(),
                          static_cast<unsigned>(options.app1.size()));
    const std::size_t stride = static_cast<std::size_t>(raw.width) * raw.components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(raw.pixels.data() + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// An EXIF block with IFD0 holding `entries` (tag, type, count, value) in the given byte order.
struct ExifEntry {
    std::uint16_t tag, type;
    std::uint32_t count, value;
};

Bytes ExifBlock(bool bigEndian, const std::vector<ExifEntry>& entries) {
    Bytes b = {'E', 'x', 'i', 'f', 0, 0};
    const auto put16 = [&](unsigned v) {
        if (bigEndian)
            b.insert(b.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
        else
            b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    };
    const auto put32 = [&](std::uint32_t v) {
        bigEndian ? (put16(v >> 16), put16(v & 0xFFFF)) : (put16(v & 0xFFFF), put16(v >> 16));
    };
    b.push_back(bigEndian ? 'M' : 'I');
    b.push_back(bigEndian ? 'M' : 'I');
    put16(42);
    put32(8);
    put16(static_cast<unsigned>(entries.size()));
    for (const ExifEntry& e : entries) {
        put16(e.tag);
        put16(e.type);
        put32(e.count);
        if (e.type == 3) {  // a SHORT fills the first half of the value field
            put16(e.value);
            put16(0);
        } else {
            put32(e.value);
        }
    }
    put32(0);  // no next IFD
    return b;
}

Bytes OrientationBlock(bool bigEndian, unsigned orientation) {
    return ExifBlock(bigEndian, {{0x010F, 2, 1, 0}, {0x0112, 3, 1, orientation}});
}

// 24 x 16: blocks of 8 x 8, A B C over D E F.
const std::array<Rgb, 6> kBlocks = {Rgb{230, 20, 20},  Rgb{20, 200, 20},  Rgb{20, 20, 230},
                                    Rgb{240, 230, 20}, Rgb{220, 20, 220}, Rgb{20, 220, 230}};
enum Block { A, B, C, D, E, F };

RawPicture BlockPicture() {
    RawPicture raw{24, 16, 3, {}};
    for (int y = 0; y < raw.height; ++y)
        for (int x = 0; x < raw.width; ++x) {
            const Rgb c = kBlocks[(y / 8) * 3 + x / 8];
            raw.pixels.insert(raw.pixels.end(),
                              {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b)});
        }
    return raw;
}

// The block colour near each corner of a decoded picture: top left, top right, bottom left,
// bottom right; -1 where none is close.
std::array<int, 4> Corners(const DecodedPicture& picture) {
    const int w = picture.width, h = picture.height;
    const std::array<std::pair<int, int>, 4> points = {
        std::pair{2, 2}, std::pair{w - 3, 2}, std::pair{2, h - 3}, std::pair{w - 3, h - 3}};
    std::array<int, 4> found{};
    for (int i = 0; i < 4; ++i) {
        found[i] = -1;
        for (int k = 0; k < 6; ++k)
            if (Distance(At(picture, points[i].first, points[i].second), kBlocks[k]) <= 8)
                found[i] = k;
    }
    return found;
}

TEST(ExifOrientation, ReadsTheTagAndIgnoresBrokenBlocks) {
    const Bytes good = OrientationBlock(true, 6);
    Bytes cut = good;
    cut.resize(cut.size() - 10);  // the entry runs past the end
    Bytes farIfd = OrientationBlock(false, 6);
    farIfd[10] = farIfd[11] = farIfd[12] = farIfd[13] = 0xFF;  // IFD0 at 0xFFFFFFFF
    Bytes manyEntries = OrientationBlock(false, 6);
    manyEntries[14] = manyEntries[15] = 0xFF;  // 65535 entries, two present
    Bytes badMagic = OrientationBlock(false, 6);
    badMagic[8] = 43;
    Bytes badOrder = OrientationBlock(false, 6);
    badOrder[6] = 'M';  // "MI"
    const Bytes xmp = {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.'};
    const struct {
        const char* name;
        Bytes block;
        int expected;
    } cases[] = {
        {"little-endian", OrientationBlock(false, 8), 8},
        {"big-endian", good, 6},
        {"only the tag", ExifBlock(false, {{0x0112, 3, 1, 3}}), 3},
        {"no orientation tag", ExifBlock(true, {{0x010F, 2, 1, 0}}), 1},
        {"orientation 0", OrientationBlock(false, 0), 1},
        {"orientation 9", OrientationBlock(true, 9), 1},
        {"orientation as a LONG", ExifBlock(false, {{0x0112, 4, 1, 6}}), 1},
        {"orientation with two values", ExifBlock(false, {{0x0112, 3, 2, 6}}), 1},
        {"cut inside the entry", cut, 1},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 12), 1},
        {"IFD beyond the end", farIfd, 1},
        {"more entries than bytes", manyEntries, 6},
        {"TIFF magic not 42", badMagic, 1},
        {"mixed byte order", badOrder, 1},
        {"signature only", Bytes{'E', 'x', 'i', 'f', 0, 0}, 1},
        {"an XMP block", xmp, 1},
        {"empty", Bytes{}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExifOrientation(c.block), c.expected);
    }
}

TEST(JpegPhoto, EveryExifOrientationComesOutUpright) {
    // Where blocks A..F of the stored picture must end up, as the corners of the upright one.
    const struct {
        int orientation;
        std::array<int, 4> corners;  // top left, top right, bottom left, bottom right
    } cases[] = {
        {1, {A, C, D, F}}, {2, {C, A, F, D}}, {3, {F, D, C, A}}, {4, {D, F, A, C}},
        {5, {A, D, C, F}}, {6, {D, A, F, C}}, {7, {F, C, D, A}}, {8, {C, F, A, D}},
    };
    for (const bool bigEndian : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "orientation " << c.orientation << (bigEndian ? " MM" : " II"));
            const Bytes jpeg =
                Encode(BlockPicture(), {.app1 = OrientationBlock(bigEndian, c.orientation)});
            const DecodedPicture picture = DecodeJpegPhoto(jpeg);
            const bool turned = c.orientation >= 5;
            EXPECT_EQ(picture.width, turned ? 16 : 24);
            EXPECT_EQ(picture.height, turned ? 24 : 16);
            ASSERT_EQ(picture.bgr.size(), 3u * 24 * 16);
            EXPECT_EQ(Corners(picture), c.corners);
            // The middle column or row of blocks, B over E, turned with the rest.
            const Rgb middle = At(picture, picture.width / 2, picture.height / 2 - 2);
            EXPECT_TRUE(Distance(middle, kBlocks[B]) <= 8 || Distance(middle, kBlocks[E]) <= 8);
        }
    }
}

TEST(JpegPhoto, EveryPixelMovesWithTheOrientation) {
    // 37 x 21: more lines than one batch of decoding and a part batch, of distinct pixels.
    RawPicture raw{37, 21, 3, {}};
    for (int y = 0; y < raw.height; ++y)
        for (int x = 0; x < raw.width; ++x)
            raw.pixels.insert(raw.pixels.end(), {std::uint8_t(x * 6), std::uint8_t(y * 12),
                                                 std::uint8_t(128 + (x ^ y))});
    const int w = raw.width, h = raw.height;
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const Bytes jpeg = Encode(raw, {.app1 = OrientationBlock(false, orientation)});
        const DecodedPicture stored = DecodeJpeg(jpeg);  // ignores the orientation
        const DecodedPicture upright = DecodeJpegPhoto(jpeg);
        ASSERT_EQ(upright.width, orientation >= 5 ? h : w);
        ASSERT_EQ(upright.height, orientation >= 5 ? w : h);
        int wrong = 0;
        for (int y = 0; y < upright.height; ++y)
            for (int x = 0; x < upright.width; ++x) {
                // The stored pixel that the upright picture shows at (x, y).
                const std::pair<int, int> from[] = {
                    {x, y}, {w - 1 - x, y}, {w - 1 - x, h - 1 - y}, {x, h - 1 - y},
                    {y, x}, {y, h - 1 - x}, {w - 1 - y, h - 1 - x}, {w - 1 - y, x}};
                const auto [sx, sy] = from[orientation - 1];
                if (Distance(At(upright, x, y), At(stored, sx, sy)) != 0) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(JpegPhoto, ABrokenOrForeignApp1LeavesThePictureAsStored) {
    Bytes cut = OrientationBlock(false, 6);
    cut.resize(cut.size() - 10);
    const Bytes xmp = {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.', 'a', 'd', 'o', 'b', 'e'};
    for (const Bytes& app1 : {cut, xmp, OrientationBlock(true, 200)}) {
        const DecodedPicture picture = DecodeJpegPhoto(Encode(BlockPicture(), {.app1 = app1}));
        EXPECT_EQ(picture.width, 24);
        EXPECT_EQ(picture.height, 16);
        EXPECT_EQ(Corners(picture), (std::array<int, 4>{A, C, D, F}));
    }
}

TEST(JpegPhoto, TheBuiltInDecodingIgnoresTheOrientation) {
    const Bytes jpeg = Encode(BlockPicture(), {.app1 = OrientationBlock(false, 6)});
    const DecodedPicture builtIn = DecodeJpeg(jpeg);
    EXPECT_EQ(builtIn.width, 24);
    EXPECT_EQ(Corners(builtIn), (std::array<int, 4>{A, C, D, F}));
    // Without an orientation both read the same pixels.
    const Bytes plain = Encode(BlockPicture());
    EXPECT_EQ(DecodeJpegPhoto(plain).bgr, DecodeJpeg(plain).bgr);
}

// source.png as CMYK: inverted as Adobe's programs store it, or plain.
RawPicture CmykOf(const DecodedPicture& rgb, bool inverted) {
    RawPicture raw{rgb.width, rgb.height, 4, {}};
    for (int y = 0; y < rgb.height; ++y)
        for (int x = 0; x < rgb.width; ++x) {
            const Rgb c = At(rgb, x, y);
            const int white = std::max({c.r, c.g, c.b});  // 255 - K
            std::array<int, 4> ink{0, 0, 0, 255 - white};
            if (white > 0) {
                ink[0] = 255 - (c.r * 255 + white / 2) / white;
                ink[1] = 255 - (c.g * 255 + white / 2) / white;
                ink[2] = 255 - (c.b * 255 + white / 2) / white;
            }
            for (int v : ink)
                raw.pixels.push_back(std::uint8_t(inverted ? 255 - v : v));
        }
    return raw;
}

TEST(JpegPhoto, CmykAndYcckComeOutAsTheirRgbSource) {
    const DecodedPicture source = DecodePng(Fixture("source.png"));
    ASSERT_EQ(source.width, 16);
    ASSERT_EQ(source.height, 12);
    const struct {
        const char* name;
        Bytes jpeg;
        bool halfTurn;  // carries EXIF orientation 3
        int tolerance;
    } cases[] = {
        // ImageMagick's CMYK, written by tests/fixtures/pictures/make-pictures.sh; ImageMagick's
        // own reading of it is as far as 10 levels from the source.
        {"YCCK from ImageMagick", Fixture("ycck.jpg"), false, 10},
        {"Adobe CMYK", Encode(CmykOf(source, true), kAdobe), false, 3},
        {"Adobe YCCK", Encode(CmykOf(source, true), kAdobeYcck), false, 3},
        {"CMYK without Adobe's marker", Encode(CmykOf(source, false)), false, 3},
        {"Adobe CMYK turned half round",
         Encode(CmykOf(source, true), {.adobeMarker = true, .app1 = OrientationBlock(true, 3)}),
         true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture picture = DecodeJpegPhoto(c.jpeg);
        ASSERT_EQ(picture.width, 16);
        ASSERT_EQ(picture.height, 12);
        int worst = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const Rgb expected = c.halfTurn ? At(source, 15 - x, 11 - y) : At(source, x, y);
                worst = std::max(worst, Distance(At(picture, x, y), expected));
            }
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(JpegPhoto, YcckReadsAsImageMagickReadsIt) {
    const DecodedPicture reference = DecodePng(Fixture("ycck-read.png"));
    const DecodedPicture picture = DecodeJpegPhoto(Fixture("ycck.jpg"));
    ASSERT_EQ(picture.width, reference.width);
    ASSERT_EQ(picture.height, reference.height);
    int worst = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            worst = std::max(worst, Distance(At(picture, x, y), At(reference, x, y)));
    EXPECT_LE(worst, 2) << "rounding apart, the same pixels";
}

TEST(JpegPhoto, CutAndOversizedPicturesAreRefused) {
    const Bytes ycck = Fixture("ycck.jpg");
    const Bytes turned = Fixture("orientation-6.jpg");
    const Bytes cmyk = Encode(CmykOf(DecodePng(Fixture("source.png")), true), kAdobe);
    // The blocks picture claiming 20000 x 20000 pixels in its frame header.
    Bytes huge = turned;
    const std::uint8_t frameMarker[] = {0xFF, 0xC0};
    const auto sof =
        std::search(huge.begin(), huge.end(), std::begin(frameMarker), std::end(frameMarker));
    ASSERT_NE(sof, huge.end());
    const std::size_t at = static_cast<std::size_t>(sof - huge.begin());
    huge[at + 5] = huge[at + 7] = 20000 >> 8;
    huge[at + 6] = huge[at + 8] = 20000 & 0xFF;
    const Bytes exifOnly = {0xFF, 0xD8, 0xFF, 0xE1, 0x00, 0x08, 'E',
                            'x',  'i',  'f',  0,    0,    0xFF, 0xD9};
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"YCCK cut in half", Bytes(ycck.begin(), ycck.begin() + ycck.size() / 2)},
        {"YCCK without its last bytes", Bytes(ycck.begin(), ycck.end() - 8)},
        {"CMYK cut in half", Bytes(cmyk.begin(), cmyk.begin() + cmyk.size() / 2)},
        {"turned picture cut in half", Bytes(turned.begin(), turned.begin() + turned.size() / 2)},
        {"turned picture cut inside its EXIF block", Bytes(turned.begin(), turned.begin() + 20)},
        {"an EXIF block and no picture", exifOnly},
        {"over 100 megapixels", huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(DecodeJpegPhoto(c.bytes), PictureDecodeError);
    }
}

}  // namespace
}  // namespace vnk
