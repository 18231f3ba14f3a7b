#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::fuzz {

// What the fuzzers check on each input. Each returns an empty string when the input was handled
// as it should be, else what went wrong; the tests replay the fuzzers' findings through them.

// The reader on a byte buffer: a refused buffer leaves the configuration untouched; an accepted
// one saves, and the saved bytes read back as the same configuration. Tried on the bytes as they
// are and again with their checksums made right, so mutations reach past the CRC checks.
std::string CheckReaderRoundTrip(std::span<const std::uint8_t> data);

// UnpackIconPixels against a plain reference decoder. Input: the expected size (3 bytes), then
// the packed data.
std::string CheckIconUnpacking(std::span<const std::uint8_t> data);

// The streaming LZSS coders fed in pieces and drained through areas whose sizes the input picks:
// decode(encode(x)) == x, the packed bytes do not depend on the pieces, and the streaming decoder
// agrees with the reference decoder on any stream. Input: see LzssStreamInput.
std::string CheckLzssStreams(std::span<const std::uint8_t> data);

// The JSON import of `vnk build`: an accepted document dumps and imports again unchanged, and
// saving it either gives bytes that read back as the same configuration or is refused.
std::string CheckJsonImport(std::span<const std::uint8_t> data);

// The wiring plan's reader: a refused file leaves the plan untouched; an accepted one writes a
// file that reads back as the same plan and writes again to the same bytes, and it can be worked
// out without a wire beyond its allowed drop.
std::string CheckPlanFile(std::span<const std::uint8_t> data);

// The catalog reader: any bytes are read as a compiled catalog or refused with a reason, and as
// a plural rule; every rule read gives a form below its count for any number.
std::string CheckCatalog(std::span<const std::uint8_t> data);

// The "Try it" engine on a configuration and a script the input picks: after every event the
// total is within the limit, balancing again changes nothing, only outputs the system has are on,
// the lit keys are those driving a drawing output; every line printed is JSON, and a second run
// prints the same. Input: the configuration's control bytes, then the script's text.
std::string CheckSimulation(std::span<const std::uint8_t> data);
// The control bytes of a configuration with varied functions and keys, then `script`.
std::vector<std::uint8_t> SimulationSeed(int variant, std::string_view script);

}  // namespace vnk::fuzz
