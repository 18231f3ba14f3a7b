/*
 * Checks the binary configuration format from both sides: what ConfigurationFile::Assemble writes
 * and what ReadConfiguration accepts or refuses, and with which reason. Most cases start from a
 * valid configuration, which PartsOf takes apart into payloads; a case edits one part and Build
 * puts the file together again with matching lengths and check sums. Cases about the lengths and
 * check sums themselves change the finished bytes instead. The builder is compared with the real
 * writer in the first test, and the other tests lean on that agreement.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "configuration_file.h"
#include "configuration_io.h"
#include "crc32.h"
#include "icon_pixels.h"
#include "test_support.h"

namespace vnk {
namespace {

using testing::Bytes;
using testing::GetU32;
using testing::SetU32;

// A file taken apart into what the tests change, and put together again with every length and
// CRC right, so that a case fails exactly the check it is about.
struct FileParts {
    // The defaults of the magic, versions and ids are those of a valid file, so PartsOf has to
    // fill in only the two payloads.
    Bytes magic = {'Q', 'O', 'R', 'V', 'A', 'N', 'E', 'C', 'F', 'G'};
    std::uint16_t formatVersion = 1;
    std::uint16_t systemVersion = 1;
    std::uint8_t systemId = 0;
    Bytes systemPayload;
    std::uint16_t padVersion = 1;
    std::uint8_t padId = 1;
    Bytes padPayload;
    Bytes extra;  // between the button-pad frame and the trailer

    // Replaces the icon part of the button-pad payload. The first 309 bytes are fixed: 5 single
    // bytes, 60 button records of 5 bytes (5 + 300 = 305) and the 4-byte length of the icon data.
    // Resizing to 309 drops icon data already there, and `count` is written without regard to
    // `packed`, so a case can make the two disagree.
    void SetIconData(std::uint8_t count, const Bytes& packed) {
        padPayload.resize(309);
        padPayload[4] = count;
        SetU32(padPayload, 305, static_cast<std::uint32_t>(packed.size()));
        padPayload.insert(padPayload.end(), packed.begin(), packed.end());
    }
};

// Appends one section: tag, length, version, id, payload and check sum. Both payload sizes and ids
// come from the caller unchecked, so a wrong id or size still gets a matching length and check
// sum.
void AppendFrame(Bytes& out, std::uint16_t version, std::uint8_t id, const Bytes& payload) {
    const std::size_t start = out.size();
    out.insert(out.end(), {'S', 'E', 'C', 'T', 0, 0, 0, 0});
    // The length counts the whole frame: 4 tag + 4 length + 2 version + 1 id + 4 check sum = 15
    // bytes around the payload. A 170-byte payload gives 185.
    SetU32(out, start + 4, static_cast<std::uint32_t>(payload.size() + 15));
    // Low byte first, as in the rest of the format.
    out.push_back(static_cast<std::uint8_t>(version));
    out.push_back(static_cast<std::uint8_t>(version >> 8));
    out.push_back(id);
    out.insert(out.end(), payload.begin(), payload.end());
    out.resize(out.size() + 4);
    // This has to come last, since the check sum depends on the bytes put in above. `start` is
    // needed because the second frame does not begin at offset 0.
    testing::FixFrameCrc(out, start);
}

// Puts the file together: 12 bytes of magic and format version, the system frame, the button-pad
// frame, `extra`, and the trailer.
Bytes Build(const FileParts& parts) {
    Bytes out = parts.magic;
    out.push_back(static_cast<std::uint8_t>(parts.formatVersion));
    out.push_back(static_cast<std::uint8_t>(parts.formatVersion >> 8));
    AppendFrame(out, parts.systemVersion, parts.systemId, parts.systemPayload);
    AppendFrame(out, parts.padVersion, parts.padId, parts.padPayload);
    out.insert(out.end(), parts.extra.begin(), parts.extra.end());
    // Makes room for the trailer, a 4-byte total length and a 4-byte check sum. FixTrailer can
    // fill it only when all other bytes are in place.
    out.resize(out.size() + 8);
    testing::FixTrailer(out);
    return out;
}

ConfigurationFile Assembled(const SystemConfiguration& configuration) {
    ConfigurationFile file;
    file.systemSettings = configuration.systemSettings;
    file.buttonPadSettings = configuration.buttonPadSettings;
    // EXPECT rather than ASSERT, because ASSERT can be used only in functions that return void.
    EXPECT_EQ(file.Assemble(), "");
    return file;
}

// Takes the payloads from the real writer, so the edits below start from bytes the program itself
// produces. Versions and ids keep the defaults of FileParts.
FileParts PartsOf(const SystemConfiguration& configuration) {
    const ConfigurationFile file = Assembled(configuration);
    FileParts parts;
    parts.systemPayload = file.systemSection.payload;
    parts.padPayload = file.buttonPadSection.payload;
    return parts;
}

// Icon i gets the drawings 2i (on) and 2i + 1 (off), so no drawing number is used twice and a
// mixed-up pair can show in a comparison.
SystemConfiguration WithCustomIcons(int count) {
    SystemConfiguration configuration;
    for (int i = 0; i < count; ++i)
        testing::AddCustomIcon(configuration, testing::DrawnIcon(2 * i),
                               testing::DrawnIcon(2 * i + 1));
    return configuration;
}

// Packs the pixels of 2 * iconPairs bitmaps, an on and an off picture for each icon. Passing a
// number other than the count in the payload yields data that unpacks well but has the wrong size.
Bytes PackedPixels(int iconPairs) {
    Bytes raw;
    for (int i = 0; i < 2 * iconPairs; ++i) {
        const IconBitmap icon = testing::DrawnIcon(i);
        raw.insert(raw.end(), icon.pixels.begin(), icon.pixels.end());
    }
    return *PackIconPixels(raw);
}

// For cases that look only at the result; the configuration read is thrown away.
FileResult Read(const Bytes& bytes) {
    SystemConfiguration configuration;
    return ReadConfiguration(configuration, bytes);
}

TEST(ConfigurationFile, NewConfigurationIs529BytesWithTheDocumentedLayout) {
    const ConfigurationFile file = Assembled(SystemConfiguration());
    const Bytes& bytes = file.bytes;
    ASSERT_EQ(bytes.size(), 529u);
    EXPECT_EQ(std::memcmp(bytes.data(), "QORVANECFG\x01\x00", 12), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 12, "SECT", 4), 0);
    // The first frame starts at 12 and takes 170 + 15 = 185 bytes, so the second starts at 197.
    EXPECT_EQ(GetU32(bytes, 16), 185u);
    EXPECT_EQ(bytes[22], 0) << "system section id";
    EXPECT_EQ(std::memcmp(bytes.data() + 197, "SECT", 4), 0);
    // 309 + 15 = 324, which puts the trailer at 197 + 324 = 521.
    EXPECT_EQ(GetU32(bytes, 201), 324u);
    EXPECT_EQ(bytes[207], 1) << "button-pad section id";
    // The payload follows 11 bytes of tag, length, version and id: 197 + 11 = 208.
    const std::size_t pad = 208;
    EXPECT_EQ(bytes[pad + 1], 6) << "padReservedB";
    EXPECT_EQ(bytes[pad + 3], 1) << "pageCount";
    EXPECT_EQ(bytes[pad + 4], 0) << "customIconCount";
    // A button record is a 4-byte mask with one bit for each output, then the icon number in the
    // fifth byte.
    EXPECT_EQ(GetU32(bytes, pad + 5), 0x1u) << "page 1 button 1 drives High 1";
    EXPECT_EQ(bytes[pad + 9], 1) << "its icon";
    // Button 7 has index 6, so its record starts 5 * 6 = 30 bytes after the first. The low outputs
    // follow the 12 high ones, hence bit 12 for Low 1.
    EXPECT_EQ(GetU32(bytes, pad + 5 + 5 * 6), 1u << 12) << "button 7 drives Low 1";
    EXPECT_EQ(GetU32(bytes, pad + 305), 0u) << "iconDataLength";
    EXPECT_EQ(GetU32(bytes, 521), 529u);
    // The check sum covers everything before it, the length field at 521 included.
    EXPECT_EQ(GetU32(bytes, 525), ComputeCrc32(bytes.data(), 525, 0));
    EXPECT_EQ(file.fileCrc, GetU32(bytes, 525));
    EXPECT_EQ(Build(PartsOf(SystemConfiguration())), bytes) << "the test's builder agrees";

    SystemConfiguration loaded;
    // A value other than the default, so the comparison below fails if loading leaves the field
    // alone.
    loaded.buttonPadSettings.pageCount = 3;
    ASSERT_EQ(ReadConfiguration(loaded, bytes).code, 0);
    EXPECT_EQ(loaded, SystemConfiguration());
}

TEST(ConfigurationFile, SystemFieldsAreStoredAsSingleBytesInOrder) {
    SystemConfiguration configuration;
    // The last of the 24 outputs, so its record also shows where the outputs end: 7 * 23 = 161 up
    // to 168.
    OutputSettings& o = configuration.systemSettings.outputs[23];
    o = {1, 6, 0xAB, 7, 0, 5, 1};
    configuration.systemSettings.currentLimitStep = 28;
    configuration.systemSettings.twoModules = 1;
    const Bytes payload = Assembled(configuration).systemSection.payload;
    ASSERT_EQ(payload.size(), 170u);
    EXPECT_EQ(Bytes(payload.begin() + 7 * 23, payload.begin() + 7 * 24),
              (Bytes{1, 6, 0xAB, 7, 0, 5, 1}));
    // The two settings for the whole system follow the 24 * 7 = 168 bytes of output records.
    EXPECT_EQ(payload[168], 28);
    EXPECT_EQ(payload[169], 1);
}

TEST(ConfigurationFile, RoundTripKeepsEverySettingAndEveryPixel) {
    // Nearly every field below gets a value chosen for this test, so that one lost on the way
    // shows up in the comparison with `loaded`.
    SystemConfiguration configuration = WithCustomIcons(3);
    configuration.systemSettings.twoModules = 1;
    configuration.systemSettings.currentLimitStep = 17;
    configuration.SetPriority(20, 0);
    OutputSettings& edited = configuration.systemSettings.outputs[4];
    edited.powerState = 1;
    edited.function = 3;
    edited.reservedByte = 200;
    edited.openCircuitTestOff = 0;
    edited.timeout = 6;
    edited.memorisedState = 1;
    ButtonPadSettings& pad = configuration.buttonPadSettings;
    pad.pageCount = 5;
    pad.padReservedA = 1;
    pad.padReservedB = 9;
    pad.padReservedC = 0;
    // Built-in icons end at 64, so with three custom icons 67 is the highest number allowed. This
    // is also the last button of the last page.
    pad.buttonPages[4][11].icon = 67;
    pad.buttonPages[4][11].drivesOutput.fill(1);
    pad.buttonPages[2][0].icon = 0;

    const ConfigurationFile file = Assembled(configuration);
    // Without custom icons a file has 529 bytes; packed pictures are the only part that grows.
    EXPECT_EQ(file.bytes.size(), 529 + file.iconDataLength);
    // Page 5 button 12 has index 4 * 12 + 11 = 59. It drives all 24 outputs, which fills bits 0 to
    // 23.
    EXPECT_EQ(GetU32(file.bytes, 208 + 5 + 5 * 59), 0x00FFFFFFu) << "bits 24..31 stay clear";
    SystemConfiguration loaded;
    ASSERT_EQ(ReadConfiguration(loaded, file.bytes).code, 0);
    EXPECT_EQ(loaded, configuration);
    // Compares the pointers, not the pictures: the loaded configuration must own a set of its own,
    // while the next line compares the contents.
    EXPECT_NE(loaded.buttonPadSettings.icons.customOn, pad.icons.customOn) << "a new icon set";
    EXPECT_EQ(*loaded.buttonPadSettings.icons.customOff, *pad.icons.customOff);
}

TEST(ConfigurationFile, WriterRefusesWhatTheReaderWouldRefuse) {
    struct Case {
        const char* name;
        int customIcons;
        int icon;
    };
    // Each row breaks one rule. 65 needs at least one custom icon, 67 needs three, and the row
    // with 61 icons uses the valid icon 1, so that only the count can be the cause.
    const Case cases[] = {
        {"first custom number without custom icons", 0, 65},
        {"number past the custom icons", 2, 67},
        {"negative number", 0, -1},
        {"61 custom icons", 61, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemConfiguration configuration = WithCustomIcons(c.customIcons);
        configuration.buttonPadSettings.buttonPages[1][3].icon = c.icon;
        ConfigurationFile file;
        file.systemSettings = configuration.systemSettings;
        file.buttonPadSettings = configuration.buttonPadSettings;
        EXPECT_NE(file.Assemble(), "");
    }
    // Valid settings with pictures of noise: here the packing itself fails, and the message has to
    // say so.
    SystemConfiguration noise;
    testing::AddCustomIcon(noise, testing::NoiseIcon(1), testing::NoiseIcon(2));
    ConfigurationFile file;
    file.buttonPadSettings = noise.buttonPadSettings;
    EXPECT_NE(file.Assemble().find("do not pack"), std::string::npos);
}

TEST(ConfigurationFile, DamagedFilesAreRefusedWithTheirReason) {
    const FileParts good = PartsOf(WithCustomIcons(2));
    // The unedited file must be accepted; otherwise a refusal below would prove nothing about its
    // edit.
    ASSERT_EQ(Read(Build(good)).code, 0);
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        const char* reason;  // how the reason starts: the person's words, then the detail
    };
    // Makes a case from a change to the parts. Build then renews lengths and check sums, so the
    // reader gets past those and reaches the check in question. The inner lambda captures by copy,
    // because the parameter `edit` is gone when the case runs.
    const auto edited = [&](std::function<void(FileParts&)> edit) {
        return [=] {
            FileParts parts = good;
            edit(parts);
            return Build(parts);
        };
    };
    // Makes a case from a change to the finished bytes. Nothing is renewed afterwards, so a patch
    // that means to get past the file's check sum must renew the trailer itself.
    const auto patched = [&](std::function<void(Bytes&)> patch) {
        return [=] {
            Bytes bytes = Build(good);
            patch(bytes);
            return bytes;
        };
    };
    // Offsets in the edits count from the start of a payload. An output record has 7 bytes, with
    // the function at 1, the priority at 3, the open-circuit test at 4 and the timeout at 5; so 7
    // * 2 + 5 = 19 is the timeout of High 3. In the pad payload, 3 is the page count, 4 the icon
    // count and 9 the icon of page 1 button 1. The two custom icons of the good file are four
    // bitmaps, 67,500 bytes unpacked.
    const std::vector<Case> cases = {
        {"wrong magic", edited([](FileParts& p) { p.magic[3] = 'W'; }),
         "not a configuration file: it does not start with \"QORVANECFG\""},
        {"format version 2", edited([](FileParts& p) { p.formatVersion = 2; }),
         "not a format this configurator reads: format version 2, expected 1"},
        {"length field off by one", patched([](Bytes& b) {
             // The trailer is written by hand, since FixTrailer would put the right length back.
             // With the check sum renewed, only the length is wrong.
             SetU32(b, b.size() - 8, static_cast<std::uint32_t>(b.size() + 1));
             SetU32(b, b.size() - 4,
                    ComputeCrc32(b.data(), static_cast<std::uint32_t>(b.size() - 4), 0));
         }),
         "the file is incomplete: 7,425 of 7,426 bytes"},
        {"length field one short", patched([](Bytes& b) {
             // A recorded length below the real size reads as damage, while one above it reads as
             // an incomplete file.
             SetU32(b, b.size() - 8, static_cast<std::uint32_t>(b.size() - 1));
             SetU32(b, b.size() - 4,
                    ComputeCrc32(b.data(), static_cast<std::uint32_t>(b.size() - 4), 0));
         }),
         "damaged: 7,425 bytes where the file records 7,424"},
        {"one byte changed", patched([](Bytes& b) { b[300] ^= 0x10; }),
         "damaged: the file's check sum does not match"},
        {"CRC field changed", patched([](Bytes& b) { b.back() ^= 1; }),
         "damaged: the file's check sum does not match"},
        {"system tag", patched([](Bytes& b) {
             // Offset 12 is the first byte of the system frame, right after the magic and the
             // format version.
             b[12] = 'X';
             testing::FixTrailer(b);
         }),
         "damaged: the system section is missing (no SECT tag)"},
        {"system frame shorter than 15", patched([](Bytes& b) {
             // 14 is one less than a frame with an empty payload.
             SetU32(b, 16, 14);
             testing::FixTrailer(b);
         }),
         "damaged: the system section's length 14 is below 15"},
        {"system frame longer than the file", patched([](Bytes& b) {
             // 12 bytes of header and 8 of trailer leave 7,425 - 20 = 7,405 bytes for the frames.
             SetU32(b, 16, static_cast<std::uint32_t>(b.size()));
             testing::FixTrailer(b);
         }),
         "damaged: the system section's length 7,425 exceeds the 7,405 bytes left"},
        {"system section CRC", patched([](Bytes& b) {
             // Byte 30 lies in the system payload. The trailer is renewed but the frame's check
             // sum is not, so the file passes as a whole and the section fails.
             b[30] ^= 1;
             testing::FixTrailer(b);
         }),
         "damaged: the system section's check sum does not match"},
        {"system section version 2", edited([](FileParts& p) { p.systemVersion = 2; }),
         "not a format this configurator reads: the system section's version is 2, expected 1"},
        {"system id 1", edited([](FileParts& p) { p.systemId = 1; }),
         "damaged: the system section's id is 1, expected 0"},
        {"ids swapped", edited([](FileParts& p) { std::swap(p.systemId, p.padId); }),
         "damaged: the system section's id is 1"},
        {"system payload of 171", edited([](FileParts& p) { p.systemPayload.push_back(0); }),
         "damaged: the system section holds 171 bytes, expected 170"},
        {"two outputs share a rank", edited([](FileParts& p) { p.systemPayload[3] = 3; }),
         "holds settings the editor does not allow: High 1 and High 4 share priority Level 4"},
        {"timeout 7", edited([](FileParts& p) { p.systemPayload[7 * 2 + 5] = 7; }),
         "holds settings the editor does not allow: High 3: timeout 7 out of range"},
        {"two modules 2", edited([](FileParts& p) { p.systemPayload[169] = 2; }),
         "holds settings the editor does not allow: switch modules value 2 out of range"},
        {"no button-pad frame", edited([](FileParts& p) {
             // The payload is empty and the id is wrong. The expected reason names the id, so the
             // id has to be checked before the size.
             p.padPayload.clear();
             p.padId = 9;
         }),
         "damaged: the button-pad section's id is 9, expected 1"},
        {"button-pad frame missing", patched([](Bytes& b) {
             // Cuts out everything between the end of the system frame at 197 and the trailer, so
             // no bytes are left where the second frame should start.
             b.erase(b.begin() + 197, b.end() - 8);
             testing::FixTrailer(b);
         }),
         "damaged: no room for the button-pad section (0 bytes left)"},
        {"button-pad version 0", edited([](FileParts& p) { p.padVersion = 0; }),
         "not a format this configurator reads: the button-pad section's version is 0"},
        {"button-pad payload of 308", edited([](FileParts& p) { p.padPayload.resize(308); }),
         "damaged: the button-pad section holds 308 bytes, at least 309 needed"},
        {"no icons but icon data", edited([](FileParts& p) { p.SetIconData(0, Bytes(10, 0)); }),
         "damaged: the button-pad section has 0 custom icons and 10 bytes of their pictures"},
        {"icons without data", edited([](FileParts& p) { p.SetIconData(2, {}); }),
         "damaged: the button-pad section has 2 custom icons and 0 bytes of their pictures"},
        {"data length disagrees with the payload",
         edited([](FileParts& p) { SetU32(p.padPayload, 305, GetU32(p.padPayload, 305) + 1); }),
         "damaged: the custom icons' pictures are said to take "},
        {"data for fewer icons", edited([](FileParts& p) { p.SetIconData(2, PackedPixels(1)); }),
         "damaged: the custom icons' pictures end before 67,500 bytes"},
        {"data for more icons", edited([](FileParts& p) { p.SetIconData(2, PackedPixels(3)); }),
         "damaged: the custom icons' pictures run past 67,500 bytes"},
        {"61 custom icons", edited([](FileParts& p) { p.SetIconData(61, PackedPixels(1)); }),
         "holds settings the editor does not allow: 61 custom icons, at most 60"},
        {"icon past the custom icons", edited([](FileParts& p) { p.padPayload[9] = 67; }),
         "holds settings the editor does not allow: page 1 button 1: icon 67 names no icon"},
        {"page count 6", edited([](FileParts& p) { p.padPayload[3] = 6; }),
         "holds settings the editor does not allow: button pages 6 out of range"},
        {"padReservedA 2", edited([](FileParts& p) { p.padPayload[0] = 2; }),
         "holds settings the editor does not allow: pad reserved A 2 out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileResult result = Read(c.make());
        EXPECT_EQ(result.code, 2);
        // Only the start is compared, because some reasons go on with details such as the packed
        // size.
        EXPECT_TRUE(result.reason.starts_with(c.reason)) << result.reason;
    }
}

// What an installer meets: a picture renamed, a copy cut short, a text file, nothing at all.
TEST(ConfigurationFile, ReasonsLeadWithWhatThePersonNeeds) {
    const Bytes good = Build(PartsOf(WithCustomIcons(2)));
    Bytes cut(good.begin(), good.begin() + 100);
    // The reader takes the length from the last 8 bytes, which in a file of 100 bytes begin at 92.
    // Setting it makes the number in the expected reason predictable.
    SetU32(cut, 92, 150994944);  // what the bytes where the length would stand happen to say
    const std::string text = "not a configuration";
    // With 28 bytes this is above the minimum of 21, so it is refused for its first bytes and not
    // for its size.
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H',
                       'D',  'R', 0,   0,   0,    1,    0,    0,    0, 1, 8, 2,  0,   0};
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // Both files below 21 bytes are too short, but the reason depends on how they begin: 15 bytes
    // of a real file count as incomplete, 19 bytes of text as no configuration file.
    const Case cases[] = {
        {"a PNG renamed", png, "not a configuration file: it does not start with \"QORVANECFG\""},
        {"cut short", cut, "the file is incomplete: 100 of 150,994,944 bytes"},
        {"cut before the length could be read", Bytes(good.begin(), good.begin() + 15),
         "the file is incomplete: 15 bytes, at least 21 needed"},
        {"a short text", Bytes(text.begin(), text.end()),
         "not a configuration file: 19 bytes, at least 21 needed"},
        {"empty", {}, "the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileResult result = Read(c.bytes);
        EXPECT_EQ(result.code, 2);
        // The whole reason is compared here, unlike in the table of damaged files.
        EXPECT_EQ(result.reason, c.reason);
    }
}

TEST(ConfigurationFile, EveryShortFileAndEverySingleChangedByteIsRefused) {
    const Bytes good = Build(PartsOf(SystemConfiguration()));
    // 20 is the largest size below the minimum of 21 bytes.
    for (std::size_t size = 0; size <= 20; ++size)
        EXPECT_EQ(Read(Bytes(good.begin(), good.begin() + size)).code, 2) << size;
    // Covers the magic, both frames and the trailer. A CRC-32 detects any single changed bit, and
    // a change in the stored check sum makes it differ from the computed one.
    for (std::size_t i = 0; i < good.size(); ++i) {
        Bytes bytes = good;
        bytes[i] ^= 0x01;
        EXPECT_EQ(Read(bytes).code, 2) << "byte " << i;
    }
}

// Pins down what the reader lets through, so that a stricter check added later does not turn away
// such files unnoticed. Values are kept as stored, except for the unused mask bits.
TEST(ConfigurationFile, AcceptedOddities) {
    const FileParts good = PartsOf(WithCustomIcons(2));
    struct Case {
        const char* name;
        std::function<void(FileParts&)> edit;
        std::function<void(const SystemConfiguration&)> check;
    };
    const std::vector<Case> cases = {
        {"open-circuit test 5", [](FileParts& p) { p.systemPayload[4] = 5; },
         [](const SystemConfiguration& c) {
             EXPECT_EQ(c.systemSettings.outputs[0].openCircuitTestOff, 5);
         }},
        {"current limit step 200", [](FileParts& p) { p.systemPayload[168] = 200; },
         [](const SystemConfiguration& c) { EXPECT_EQ(c.systemSettings.currentLimitStep, 200); }},
        {"function 8", [](FileParts& p) { p.systemPayload[1] = 8; },
         [](const SystemConfiguration& c) { EXPECT_EQ(c.systemSettings.outputs[0].function, 8); }},
        {"page count 0", [](FileParts& p) { p.padPayload[3] = 0; },
         [](const SystemConfiguration& c) { EXPECT_EQ(c.buttonPadSettings.pageCount, 0); }},
        {"last custom icon", [](FileParts& p) { p.padPayload[9] = 66; },
         [](const SystemConfiguration& c) {
             // With two custom icons, 66 is the last valid number; the table of damaged files has
             // 67 refused.
             EXPECT_EQ(c.buttonPadSettings.buttonPages[0][0].icon, 66);
         }},
        {"mask bits 24..31 set", [](FileParts& p) { p.padPayload[5 + 3] = 0xFF; },
         [](const SystemConfiguration& c) {
             // Byte 3 of the mask holds bits 24 to 31, which belong to no output. They are
             // dropped, so the button equals the default one.
             EXPECT_EQ(c.buttonPadSettings.buttonPages[0][0],
                       SystemConfiguration().buttonPadSettings.buttonPages[0][0]);
         }},
        {"extra bytes before the trailer", [](FileParts& p) { p.extra = Bytes(37, 0xEE); },
         [](const SystemConfiguration& c) {
             // 64 built-in icons and the two custom ones: the 37 extra bytes did not disturb the
             // sections before them.
             EXPECT_EQ(c.buttonPadSettings.icons.IconCount(), 66);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileParts parts = good;
        c.edit(parts);
        SystemConfiguration loaded;
        const FileResult result = ReadConfiguration(loaded, Build(parts));
        // ASSERT, because `check` would otherwise look at a configuration that was never loaded.
        ASSERT_EQ(result.code, 0) << result.reason;
        c.check(loaded);
    }
}

TEST(ConfigurationFile, RefusedFileLeavesTheConfigurationUntouched) {
    SystemConfiguration configuration = WithCustomIcons(1);
    configuration.buttonPadSettings.pageCount = 4;
    configuration.systemSettings.currentLimitStep = 9;
    const SystemConfiguration before = configuration;
    // Keeps the pointer to the icon set, so that the end of the test can tell the same set from an
    // equal one.
    const auto customOn = configuration.buttonPadSettings.icons.customOn;

    // The file holds two icons and the configuration one, so icons carried over from the refused
    // file would change the count.
    FileParts parts = PartsOf(WithCustomIcons(2));
    parts.padPayload[9] = 99;  // refused only by the last check, after the icons were read
    EXPECT_EQ(ReadConfiguration(configuration, Build(parts)).code, 2);
    EXPECT_EQ(configuration, before);
    EXPECT_EQ(configuration.buttonPadSettings.icons.customOn, customOn);
    // The same pointer alone would not rule out icons added to the set in place.
    EXPECT_EQ(customOn->size(), 1u);
}

}  // namespace
}  // namespace vnk
