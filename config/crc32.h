#pragma once

#include <array>
#include <cstdint>

namespace vnk {

// CRC-32 with polynomial 0x04C11DB7, most significant bit first, no reflection, no final XOR.
// The process has one instance; its tables are built when it is first used.
class Crc32 {
  public:
    virtual ~Crc32() = default;

    static Crc32& Instance();

    std::uint32_t Compute(const std::uint8_t* data, std::uint32_t length, std::uint32_t crc);
    std::uint32_t TableEntry(int i);

  private:
    Crc32();
    Crc32(const Crc32&) = delete;
    Crc32& operator=(const Crc32&) = delete;

    // tables_[0] is the byte-at-a-time table; tables_[k] advances a byte followed by k zero bytes,
    // so eight bytes are taken per step.
    std::array<std::array<std::uint32_t, 256>, 8> tables_{};
};

// The CRC of `length` bytes, continued from `crc`: chaining two calls equals one over both ranges.
std::uint32_t ComputeCrc32(const std::uint8_t* data, std::uint32_t length, std::uint32_t crc);

}  // namespace vnk
