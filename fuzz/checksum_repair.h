#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vnk::fuzz {

// The bytes with every CRC and the length field made right, walking the section frames as the
// reader does; frames the walk cannot find are left as they are. A mutation then tests what lies
// behind the checksums instead of only the checksum test.
std::vector<std::uint8_t> RepairChecksums(std::span<const std::uint8_t> data);

}  // namespace vnk::fuzz
