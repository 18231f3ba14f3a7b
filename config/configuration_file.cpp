/*
 * Converts between settings in memory and the bytes of a configuration file. The layout is a tag
 * and version, a system section, a button-pad section that ends in packed icon pixels, and a
 * trailer with the total length and a check sum. Assemble builds it front to back, since each
 * length and check sum covers bytes already written. Read checks the outer layers before the inner
 * ones and stores values as it goes. Both return a reason, empty on success, and what one side
 * writes the other must decode in the same order.
 */
#include "configuration_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "crc32.h"
#include "icon_pixels.h"
#include "lzss_block_decoder.h"
#include "setting_names.h"

namespace vnk {

namespace {

constexpr char kMagic[] = "QORVANECFG";
constexpr std::size_t kMagicBytes = 10;
constexpr std::size_t kSystemFrameOffset = 12;
constexpr std::size_t kTrailerBytes = 8;
constexpr std::uint32_t kMinimumFileBytes = 21;
// Five leading bytes, then 5-byte records up to offset 305, which is room for 60 buttons; the
// 4-byte length of the icon data follows.
constexpr std::size_t kButtonRecordsOffset = 5;
constexpr std::size_t kButtonRecordBytes = 5;
constexpr std::size_t kIconDataLengthOffset = 305;

std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

// Lowest byte first, as ReadU32 expects: 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Every setting is stored as its low 8 bits.
template <typename T>
std::uint8_t LowByte(T value) {
    return static_cast<std::uint8_t>(value);
}

std::uint32_t Crc(const std::uint8_t* data, std::size_t length) {
    return ComputeCrc32(data, static_cast<std::uint32_t>(length), 0);
}

// Appends the section as tag, length, version, id, payload and check sum. Payload, version and id
// must be set beforehand; length and crc are filled in here. The length counts the frame as well,
// so a 170-byte payload records 185.
void WriteFrame(std::vector<std::uint8_t>& out, FileSection& section) {
    section.length = static_cast<std::uint32_t>(section.payload.size()) + FileSection::kFrameBytes;
    const std::size_t start = out.size();
    out.insert(out.end(), {'S', 'E', 'C', 'T'});
    PutU32(out, section.length);
    PutU16(out, section.version);
    out.push_back(LowByte(section.sectionId));
    out.insert(out.end(), section.payload.begin(), section.payload.end());
    // Covers the frame from its tag through the payload, leaving out just the four bytes of the
    // check sum itself. The pointer is taken after the inserts, which may have moved the buffer.
    section.crc = Crc(out.data() + start, section.length - 4);
    PutU32(out, section.crc);
}

// Reasons lead with what the person holding the file needs to know, and keep the exact check
// after it for whoever looks further.
constexpr const char* kDamaged = "damaged: ";
constexpr const char* kOtherFormat = "not a format this configurator reads: ";
constexpr const char* kNotAllowed = "holds settings the editor does not allow: ";

// Reads the frame of the section named `name` at `pos`, which may occupy `room` bytes; returns
// why it is not a frame, or "". Copies at most `kept` bytes of the payload into the section.
std::string ReadFrame(std::span<const std::uint8_t> bytes, std::size_t pos, std::size_t room,
                      const std::string& name, FileSection& section, std::size_t kept = SIZE_MAX) {
    // The order of checks matters: this one makes the fixed fields readable, and the two on the
    // length below make the check sum's position valid before it is read.
    if (room < FileSection::kFrameBytes)
        return kDamaged + std::string("no room for the ") + name + " (" + std::to_string(room) +
               " bytes left)";
    const std::uint8_t* frame = bytes.data() + pos;
    if (std::memcmp(frame, "SECT", 4) != 0)
        return kDamaged + std::string("the ") + name + " is missing (no SECT tag)";
    section.length = ReadU32(frame + 4);
    section.version = ReadU16(frame + 8);
    section.sectionId = frame[10];
    const std::string its = "the " + name + "'s ";
    // A smaller length would make the payload size computed below wrap to a huge number.
    if (section.length < FileSection::kFrameBytes)
        return kDamaged + its + "length " + std::to_string(section.length) + " is below 15";
    if (section.length > room)
        return kDamaged + its + "length " + GroupedNumber(section.length) + " exceeds the " +
               GroupedNumber(room) + " bytes left";
    section.crc = ReadU32(frame + section.length - 4);
    if (section.crc != Crc(frame, section.length - 4))
        return kDamaged + its + "check sum does not match";
    const std::size_t payloadBytes = section.length - FileSection::kFrameBytes;
    // The check sum has covered the whole payload by now, so cutting the copy loses no check.
    // section.length still tells the full size.
    section.payload.assign(frame + 11, frame + 11 + std::min(payloadBytes, kept));
    return {};
}

// Runs after ReadFrame has matched the check sum, so a different version here is reported as
// another format and not as damage.
std::string CheckFrameHeader(const FileSection& section, const std::string& name,
                             std::uint32_t id) {
    if (section.version != 1)
        return kOtherFormat + std::string("the ") + name + "'s version is " +
               std::to_string(section.version) + ", expected 1";
    if (section.sectionId != id)
        return kDamaged + std::string("the ") + name + "'s id is " +
               std::to_string(section.sectionId) + ", expected " + std::to_string(id);
    return {};
}

// Seven bytes for each output, then two for the whole system at offsets 168 and 169.
// DecodeSystemPayload reads the same order, so a change here needs its counterpart there.
std::vector<std::uint8_t> SystemPayload(const SystemSettings& settings) {
    std::vector<std::uint8_t> payload;
    payload.reserve(ConfigurationFile::kSystemPayloadBytes);
    for (const OutputSettings& o : settings.outputs) {
        payload.insert(payload.end(), {LowByte(o.powerState), LowByte(o.function), o.reservedByte,
                                       LowByte(o.priority), o.openCircuitTestOff,
                                       LowByte(o.timeout), LowByte(o.memorisedState)});
    }
    payload.push_back(LowByte(settings.currentLimitStep));
    payload.push_back(LowByte(settings.twoModules));
    return payload;
}

// Indexes without checking, so the payload must hold its full 170 bytes; Read makes sure of that
// before calling.
void DecodeSystemPayload(const std::vector<std::uint8_t>& payload, SystemSettings& settings) {
    for (int k = 0; k < kOutputCount; ++k) {
        const std::uint8_t* p = payload.data() + 7 * k;
        OutputSettings& o = settings.outputs[k];
        o.powerState = p[0];
        o.function = p[1];
        o.reservedByte = p[2];
        o.priority = p[3];
        o.openCircuitTestOff = p[4];
        o.timeout = p[5];
        o.memorisedState = p[6];
    }
    settings.currentLimitStep = payload[168];
    settings.twoModules = payload[169];
}

// Bit k stands for output k, so a button driving outputs 0 and 3 gives 9.
std::uint32_t OutputMask(const PadButton& button) {
    std::uint32_t mask = 0;
    for (int k = 0; k < kOutputCount; ++k)
        if (button.drivesOutput[k]) mask |= 1u << k;
    return mask;
}

std::string ButtonName(int page, int button) {
    return "page " + std::to_string(page + 1) + " button " + std::to_string(button + 1);
}

// Shared by AssembleProblem and Assemble, so both refuse the same icon lists and icon numbers.
std::string IconsProblem(const ButtonPadSettings& settings) {
    const IconSet& icons = settings.icons;
    const std::size_t n = icons.customOn->size();
    if (icons.customOff->size() != n) return "custom icon lists differ in length";
    // Anything the reader would refuse for its icons is never written: it could not be loaded.
    if (n > static_cast<std::size_t>(kMaxCustomIcons))
        return std::to_string(n) + " custom icons, at most 60 can be saved";
    for (int p = 0; p < kPageCount; ++p) {
        for (int b = 0; b < kButtonsPerPage; ++b) {
            // Custom icons are numbered after the built-in ones, so the highest number allowed
            // grows with the list: with two custom icons it is kBuiltInIconCount + 2.
            const std::int32_t icon = settings.buttonPages[p][b].icon;
            if (icon < 0 || icon > kBuiltInIconCount + static_cast<std::int32_t>(n))
                return ButtonName(p, b) + ": icon " + std::to_string(icon) + " names no icon (" +
                       std::to_string(n) + " custom icons)";
        }
    }
    return {};
}

// All off images, then all on images.
void GatherIconPixels(const IconSet& icons, LargeByteBuffer& pixels) {
    pixels.clear();
    pixels.reserve(icons.customOn->size() * ConfigurationFile::kIconPairBytes);
    // Read splits the pixels at their middle and takes the first half as off images, so this order
    // is part of the format.
    for (const IconList* list : {icons.customOff.get(), icons.customOn.get()})
        for (const IconBitmap& bitmap : *list)
            pixels.insert(pixels.end(), bitmap.pixels.begin(), bitmap.pixels.end());
}

std::string PackingProblem(std::size_t size) {
    return "custom icon pixels do not pack into their own size of " + std::to_string(size) +
           " bytes";
}

}  // namespace

ConfigurationFile::ConfigurationFile() {
    systemSection.sectionId = 0;
    buttonPadSection.sectionId = 1;
}

// Tells whether Assemble would refuse the icons, without changing the object. Packing is the
// costly part, so it is tried just when streamItems and the size do not already settle the answer;
// the packed result is thrown away.
std::string ConfigurationFile::AssembleProblem(std::size_t streamItems) const {
    std::string problem = IconsProblem(buttonPadSettings);
    if (!problem.empty()) return problem;
    const IconSet& icons = buttonPadSettings.icons;
    const std::size_t size = icons.customOn->size() * kIconPairBytes;
    if (size == 0 || IconPixelsSurelyPack(streamItems, size)) return {};
    LargeByteBuffer pixels;
    GatherIconPixels(icons, pixels);
    return PackIconPixels(pixels) ? std::string() : PackingProblem(size);
}

std::string ConfigurationFile::Assemble() {
    const IconSet& icons = buttonPadSettings.icons;
    const std::size_t n = icons.customOn->size();
    // Checked before any member changes, so a refusal here leaves the object as it was.
    std::string problem = IconsProblem(buttonPadSettings);
    if (!problem.empty()) return problem;

    formatVersion = 1;
    // The explicit length leaves out the NUL that ends the literal.
    bytes.assign(kMagic, kMagic + kMagicBytes);
    PutU16(bytes, formatVersion);

    systemSection.payload = SystemPayload(systemSettings);
    WriteFrame(bytes, systemSection);

    // Fits a byte, because IconsProblem has already refused counts above the maximum.
    customIconCount = static_cast<std::uint8_t>(n);
    GatherIconPixels(icons, iconPixels);
    std::vector<std::uint8_t> packed;
    if (n > 0) {
        auto result = PackIconPixels(iconPixels);
        // By now bytes holds just the start of a file, so it must not be used when a reason is
        // returned.
        if (!result) return PackingProblem(iconPixels.size());
        packed = std::move(*result);
    }
    // Without custom icons packed stays empty and this is 0. Read insists that count and length
    // are either both zero or both not.
    iconDataLength = static_cast<std::uint32_t>(packed.size());

    std::vector<std::uint8_t>& payload = buttonPadSection.payload;
    payload.clear();
    payload.reserve(kButtonPadFixedBytes + packed.size());
    payload.insert(
        payload.end(),
        {LowByte(buttonPadSettings.padReservedA), LowByte(buttonPadSettings.padReservedB),
         LowByte(buttonPadSettings.padReservedC), buttonPadSettings.pageCount, customIconCount});
    for (const auto& page : buttonPadSettings.buttonPages) {
        for (const PadButton& button : page) {
            PutU32(payload, OutputMask(button));
            payload.push_back(LowByte(button.icon));
        }
    }
    // Lands at payload offset 305, right after the button records, where Read looks for it.
    PutU32(payload, iconDataLength);
    payload.insert(payload.end(), packed.begin(), packed.end());
    // Sized once: growing a buffer of icons means copying it.
    bytes.reserve(bytes.size() + FileSection::kFrameBytes + payload.size() + kTrailerBytes);
    WriteFrame(bytes, buttonPadSection);

    // The recorded length is that of the finished file, so it adds the trailer's own 8 bytes.
    // Without custom icons, 12 + 185 + 324 bytes precede it and 529 is written.
    PutU32(bytes, static_cast<std::uint32_t>(bytes.size()) + 8);
    // Taken after the length is appended, so the check sum covers that too.
    fileCrc = Crc(bytes.data(), bytes.size());
    PutU32(bytes, fileCrc);
    return {};
}

std::string ConfigurationFile::Read() {
    return Read(bytes);
}

// The parameter hides the member of the same name, which stays untouched when another buffer is
// passed. Members are overwritten as the checks proceed, so after a returned reason they may mix
// new values with old ones.
std::string ConfigurationFile::Read(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    if (size == 0) return "the file is empty";
    // A file cut before its end still starts as a configuration does.
    const bool startsAsConfiguration =
        std::memcmp(bytes.data(), kMagic, std::min(size, kMagicBytes)) == 0;
    if (size < kMinimumFileBytes)
        return (startsAsConfiguration ? "the file is incomplete: " : "not a configuration file: ") +
               std::to_string(size) + " bytes, at least 21 needed";
    if (!startsAsConfiguration)
        return "not a configuration file: it does not start with \"QORVANECFG\"";
    formatVersion = ReadU16(bytes.data() + kMagicBytes);
    if (formatVersion != 1)
        return kOtherFormat + std::string("format version ") + std::to_string(formatVersion) +
               ", expected 1";
    // The length is compared before the check sum, so a file of the wrong size gets a reason that
    // names both sizes.
    const std::uint32_t lengthField = ReadU32(bytes.data() + size - 8);
    if (lengthField > size)
        return "the file is incomplete: " + GroupedNumber(size) + " of " +
               GroupedNumber(lengthField) + " bytes";
    if (lengthField < size)
        return kDamaged + GroupedNumber(size) + " bytes where the file records " +
               GroupedNumber(lengthField);
    fileCrc = ReadU32(bytes.data() + size - 4);
    if (fileCrc != Crc(bytes.data(), size - 4))
        return kDamaged + std::string("the file's check sum does not match");

    // The sections must end before the trailer. At the minimum of 21 bytes this is 13, so
    // subtracting the system section's offset cannot wrap.
    const std::size_t end = size - kTrailerBytes;
    const std::string system = "system section";
    std::string problem =
        ReadFrame(bytes, kSystemFrameOffset, end - kSystemFrameOffset, system, systemSection);
    if (problem.empty()) problem = CheckFrameHeader(systemSection, system, 0);
    if (problem.empty() && systemSection.payload.size() != kSystemPayloadBytes)
        problem = kDamaged + std::string("the system section holds ") +
                  std::to_string(systemSection.payload.size()) + " bytes, expected 170";
    if (!problem.empty()) return problem;
    systemSettings = SystemSettings();
    DecodeSystemPayload(systemSection.payload, systemSettings);
    problem = SystemSettingsProblem(systemSettings);
    if (!problem.empty()) return kNotAllowed + problem;

    const std::string pad = "button-pad section";
    // The system section was held to 170 payload bytes, so this comes to 12 + 185 = 197. ReadFrame
    // kept its length within the room, so the subtraction below stays in range.
    const std::size_t padFrame = kSystemFrameOffset + systemSection.length;
    problem =
        ReadFrame(bytes, padFrame, end - padFrame, pad, buttonPadSection, kButtonPadFixedBytes);
    if (problem.empty()) problem = CheckFrameHeader(buttonPadSection, pad, 1);
    // Views the payload in place, past the 11 bytes before it. The section's own copy stops at the
    // fixed part, so the icon data is read from here. After a problem the length cannot be relied
    // on, hence the empty span.
    const std::span<const std::uint8_t> payload =
        problem.empty() ? bytes.subspan(padFrame + 11, buttonPadSection.length - 15)
                        : std::span<const std::uint8_t>();
    if (problem.empty() && payload.size() < kButtonPadFixedBytes)
        problem = kDamaged + std::string("the button-pad section holds ") +
                  std::to_string(payload.size()) + " bytes, at least 309 needed";
    if (!problem.empty()) return problem;

    buttonPadSettings = ButtonPadSettings();
    buttonPadSettings.padReservedA = payload[0];
    buttonPadSettings.padReservedB = payload[1];
    buttonPadSettings.padReservedC = payload[2];
    buttonPadSettings.pageCount = payload[3];
    customIconCount = payload[4];
    for (int p = 0; p < kPageCount; ++p) {
        for (int b = 0; b < kButtonsPerPage; ++b) {
            // Page 1, button 2, both counted from 0, starts at 5 + 5 * 14 = 75. The first four
            // bytes are the output mask, the fifth the icon.
            const std::uint8_t* record =
                payload.data() + kButtonRecordsOffset + kButtonRecordBytes * (12 * p + b);
            PadButton& button = buttonPadSettings.buttonPages[p][b];
            const std::uint32_t mask = ReadU32(record);
            for (int k = 0; k < kOutputCount; ++k)
                button.drivesOutput[k] = (mask >> k) & 1;
            button.icon = record[4];
        }
    }

    const std::size_t n = customIconCount;
    // Cleared first, so a file without custom icons does not keep the count of one read before.
    iconStreamItems = 0;
    iconDataLength = ReadU32(payload.data() + kIconDataLengthOffset);
    if ((iconDataLength == 0) != (n == 0))
        return kDamaged + std::string("the button-pad section has ") + std::to_string(n) +
               " custom icons and " + GroupedNumber(iconDataLength) + " bytes of their pictures";
    // Added in 64 bits so that a huge recorded length cannot wrap and match by chance. The icon
    // data must fill the rest of the payload exactly.
    if (kButtonPadFixedBytes + std::uint64_t(iconDataLength) != payload.size())
        return kDamaged + std::string("the custom icons' pictures are said to take ") +
               GroupedNumber(iconDataLength) + " bytes, not the button-pad section's " +
               GroupedNumber(payload.size() - kButtonPadFixedBytes);
    // The editor keeps at most 60; refusing more keeps every loaded configuration saveable.
    if (n > static_cast<std::size_t>(kMaxCustomIcons))
        return kNotAllowed + std::to_string(n) + " custom icons, at most 60";
    if (n > 0) {
        // Each custom icon is an off and an on image of fixed size, so the unpacked size is known
        // beforehand; fewer or more bytes are both refused below.
        const std::size_t expected = n * kIconPairBytes;
        bool excess = false;
        iconPixels.resize(expected);
        if (!DecodeLzssBlock(payload.subspan(kButtonPadFixedBytes), iconPixels, &excess,
                             &iconStreamItems))
            return kDamaged + std::string("the custom icons' pictures end before ") +
                   GroupedNumber(expected) + " bytes";
        if (excess)
            return kDamaged + std::string("the custom icons' pictures run past ") +
                   GroupedNumber(expected) + " bytes";
        IconSet& icons = buttonPadSettings.icons;
        // The copies below fill whole arrays of bitmaps at once, which needs a bitmap to be its
        // pixels and nothing else.
        static_assert(sizeof(IconBitmap) == IconBitmap::kBytes);
        icons.customOff->resize(n);
        icons.customOn->resize(n);
        std::memcpy(icons.customOff->data(), iconPixels.data(), n * IconBitmap::kBytes);
        std::memcpy(icons.customOn->data(), iconPixels.data() + n * IconBitmap::kBytes,
                    n * IconBitmap::kBytes);
    }
    // Left until the icon lists are filled, so the settings are judged complete.
    problem = ButtonPadSettingsProblem(buttonPadSettings);
    if (!problem.empty()) return kNotAllowed + problem;
    return {};
}

}  // namespace vnk
