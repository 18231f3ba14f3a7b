#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "large_buffer.h"
#include "system_configuration.h"

namespace vnk {

// The framing shared by both sections of a file: "SECT", length, version, id, payload, CRC.
struct FileSection {
    static constexpr std::uint32_t kFrameBytes = 15;

    std::uint32_t length = 0;  // the whole frame: payload + 15
    std::uint16_t version = 1;
    std::uint32_t sectionId = 0;  // one byte in the file
    std::vector<std::uint8_t> payload;
    std::uint32_t crc = 0;
};

// The in-memory image of one .vnk file, filled from a configuration and turned into bytes, or
// filled from bytes and checked. It lives for one save or load.
class ConfigurationFile {
  public:
    static constexpr std::uint32_t kSystemPayloadBytes = 170;
    static constexpr std::uint32_t kButtonPadFixedBytes = 309;
    static constexpr std::uint32_t kEmptyFileBytes = 529;
    static constexpr std::size_t kIconPairBytes = 2 * IconBitmap::kBytes;  // 33750

    ConfigurationFile();

    std::uint16_t formatVersion = 0;
    FileSection systemSection;
    SystemSettings systemSettings;
    FileSection buttonPadSection;
    ButtonPadSettings buttonPadSettings;
    std::uint8_t customIconCount = 0;
    std::uint32_t iconDataLength = 0;
    LargeByteBuffer iconPixels;       // all off images, then all on images
    std::size_t iconStreamItems = 0;  // literals and back-references Read unpacked
    std::uint32_t fileCrc = 0;
    std::vector<std::uint8_t> bytes;

    // Builds `bytes` from the two settings blocks. Returns why it cannot, or an empty string.
    std::string Assemble();
    // Why Assemble would refuse the settings blocks, or an empty string, without building the
    // bytes. The icons are packed only when `iconStreamItems` (the item count of a stream that
    // unpacks to them; 0 for none) does not already prove that they fit.
    std::string AssembleProblem(std::size_t iconStreamItems) const;
    // Reads and checks `bytes`, filling the settings blocks. Returns the first check that failed,
    // or an empty string when the file is valid.
    std::string Read();
    // The same on bytes held elsewhere, which `bytes` does not copy. The button-pad section's
    // payload, which is mostly packed icons, is read where it stands: after a read its `payload`
    // holds only the 309 bytes before the icon data.
    std::string Read(std::span<const std::uint8_t> input);
};

}  // namespace vnk
