#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "test_support.h"

// Inputs and drivers shared by the tests that hold the block coders to the streaming ones.
namespace vnk::testing {

struct NamedBytes {
    std::string name;
    Bytes bytes;
};

Bytes RandomBytes(std::size_t n, unsigned seed);
// Runs of 1..40 equal bytes from four values.
Bytes Runs(std::size_t n, unsigned seed);
// Random bytes from only `symbols` values: many equal pairs, long candidate lists, many ties.
Bytes FewSymbols(std::size_t n, unsigned seed, int symbols);
// A random pattern of `period` bytes, repeated.
Bytes Periodic(std::size_t n, std::size_t period, unsigned seed);
// DrawnIcon pictures end to end.
Bytes DrawnIcons(int count);
// The benchmark's pixel block of 60 custom icons (2,025,000 bytes), built once.
const Bytes& SixtyIconBlock();

// Inputs of every kind the coders meet, from a few bytes to the 60-icon block.
std::vector<NamedBytes> LzssInputs();
// Short inputs of length `n`, one of each kind.
std::vector<NamedBytes> ShortInputs(std::size_t n);

// The streaming encoder's stream for `data`, fed in pieces of the given sizes (cycled) and
// drained through an area of `areaSize` bytes.
Bytes StreamEncode(const Bytes& data, const std::vector<std::size_t>& pieces,
                   std::size_t areaSize = 4096);

// The items (literals and back-references) a stream needs to produce `n` bytes, read bit by bit.
std::size_t CountItems(const Bytes& packed, std::size_t n);

}  // namespace vnk::testing
