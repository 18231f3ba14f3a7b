// Writes the seed corpora the fuzzers start from: valid files and streams of the kinds the
// program meets, so mutations begin deep inside the formats instead of at their first check.
// Usage: make_corpus FOLDER (one subfolder per harness).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "byte_source.h"
#include "configuration_file.h"
#include "configuration_io.h"
#include "icon_pixels.h"
#include "json_codec.h"
#include "properties.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using vnk::SystemConfiguration;
using Bytes = std::vector<std::uint8_t>;

fs::path root;

void Write(const std::string& harness, const std::string& name, const Bytes& bytes) {
    fs::create_directories(root / harness);
    std::ofstream out(root / harness / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes FileOf(const SystemConfiguration& configuration) {
    Bytes bytes;
    if (!vnk::AssembleConfiguration(configuration, bytes).ok()) {
        std::fprintf(stderr, "make_corpus: a seed configuration does not save\n");
        std::exit(1);
    }
    return bytes;
}

SystemConfiguration WithIcons(int pairs) {
    SystemConfiguration configuration;
    for (int i = 0; i < pairs; ++i) {
        vnk::testing::AddCustomIcon(configuration, vnk::testing::DrawnIcon(2 * i + 3),
                                    vnk::testing::DrawnIcon(2 * i + 4));
        configuration.buttonPadSettings.buttonPages[i % vnk::kPageCount][i].icon =
            vnk::kFirstCustomIcon + i;
    }
    return configuration;
}

// Every block away from its defaults, within what the reader accepts.
SystemConfiguration Edited() {
    SystemConfiguration configuration = WithIcons(1);
    vnk::SystemSettings& system = configuration.systemSettings;
    system.twoModules = 1;
    system.currentLimitStep = 200;
    for (int k = 0; k < vnk::kOutputCount; ++k) {
        system.outputs[k].powerState = k % 2;
        system.outputs[k].function = k % 9;
        system.outputs[k].reservedByte = static_cast<std::uint8_t>(k * 11);
        system.outputs[k].openCircuitTestOff = static_cast<std::uint8_t>(k % 3);
        system.outputs[k].timeout = k % 7;
        system.outputs[k].memorisedState = (k / 2) % 2;
    }
    configuration.SetPriority(20, 0);
    vnk::ButtonPadSettings& pad = configuration.buttonPadSettings;
    pad.padReservedA = 1;
    pad.padReservedB = 9;
    pad.padReservedC = 0;
    pad.pageCount = 5;
    for (int p = 0; p < vnk::kPageCount; ++p) {
        for (int b = 0; b < vnk::kButtonsPerPage; ++b) {
            vnk::PadButton& button = pad.buttonPages[p][b];
            button.icon = (p * 12 + b) % 66;
            for (int k = 0; k < vnk::kOutputCount; ++k)
                button.drivesOutput[k] = (k + p + b) % 5 == 0;
        }
    }
    return configuration;
}

// Pixels of `pairs` icon pairs, all off pictures then all on pictures as in a file.
Bytes Pixels(int pairs) {
    Bytes raw;
    for (int i = 0; i < 2 * pairs; ++i) {
        const vnk::IconBitmap icon = vnk::testing::DrawnIcon(i + 7);
        raw.insert(raw.end(), icon.pixels.begin(), icon.pixels.end());
    }
    return raw;
}

void ReaderSeeds() {
    Write("reader", "default.vnk", FileOf(SystemConfiguration()));
    Write("reader", "edited.vnk", FileOf(Edited()));
    Write("reader", "icons-1.vnk", FileOf(WithIcons(1)));
    Write("reader", "icons-3.vnk", FileOf(WithIcons(3)));
    // Oddities the reader accepts: bytes between the last frame and the trailer, and mask bits
    // past the 24 outputs.
    Bytes extra = FileOf(WithIcons(1));
    extra.insert(extra.end() - 8, 21, 0xEE);
    vnk::testing::FixTrailer(extra);
    Write("reader", "extra-bytes.vnk", extra);
    Bytes mask = FileOf(SystemConfiguration());
    const std::size_t padPayload = 12 + 185 + 11;
    mask[padPayload + 5 + 3] = 0xFF;
    vnk::testing::FixFrameCrc(mask, 12 + 185);
    vnk::testing::FixTrailer(mask);
    Write("reader", "mask-high-bits.vnk", mask);
}

void IconUnpackSeeds() {
    const std::uint32_t most = 3 * vnk::ConfigurationFile::kIconPairBytes;
    for (int pairs = 1; pairs <= 2; ++pairs) {
        const Bytes raw = Pixels(pairs);
        Bytes seed;
        vnk::fuzz::ByteSource::Put(seed, static_cast<std::uint32_t>(raw.size()), 0, most);
        const Bytes packed = *vnk::PackIconPixels(raw);
        seed.insert(seed.end(), packed.begin(), packed.end());
        Write("icon_unpack", "pairs-" + std::to_string(pairs), seed);
    }
    Bytes sevens;
    vnk::fuzz::ByteSource::Put(sevens, 17, 0, most);
    sevens.insert(sevens.end(), {0x83, 0x80, 0x3C});
    Write("icon_unpack", "seventeen-sevens", sevens);
}

// Piece sizes, area sizes, then the data, as CheckLzssStreams reads them.
Bytes LzssSeed(const std::vector<std::uint32_t>& pieces, const std::vector<std::uint32_t>& areas,
               const Bytes& data) {
    Bytes seed;
    for (const auto* sizes : {&pieces, &areas}) {
        vnk::fuzz::ByteSource::Put(seed, static_cast<std::uint32_t>(sizes->size()), 1, 4);
        for (std::uint32_t size : *sizes)
            vnk::fuzz::ByteSource::Put(seed, size, 1, 600);
    }
    seed.insert(seed.end(), data.begin(), data.end());
    return seed;
}

void LzssSeeds() {
    const Bytes icon = Pixels(1);
    Write("lzss", "icon-rows", LzssSeed({256}, {64}, Bytes(icon.begin(), icon.begin() + 2400)));
    Write("lzss", "icon-odd-pieces",
          LzssSeed({1, 255, 17}, {1, 3, 600}, Bytes(icon.begin() + 4000, icon.begin() + 6000)));
    Bytes runs;
    for (int i = 0; i < 60; ++i)
        runs.insert(runs.end(), 1 + (i * 7) % 23, static_cast<std::uint8_t>(i % 3));
    Write("lzss", "runs", LzssSeed({16, 300}, {2}, runs));
    Write("lzss", "text",
          LzssSeed({5}, {7, 11}, Text("a configuration file comes from anywhere, anywhere")));
}

void JsonSeeds() {
    Write("json", "default.json",
          Text(vnk::json::ConfigurationToJson(SystemConfiguration()).dump()));
    Write("json", "edited.json", Text(vnk::json::ConfigurationToJson(Edited()).dump()));
    Write("json", "partial.json",
          Text(R"({"systemSettings":{"currentLimitStep":4,"twoModules":1},)"
               R"("buttonPadSettings":{"pageCount":2,"customIcons":[{}]}})"));
    Write("json", "outputs.json",
          Text(R"({"systemSettings":{"outputs":[{"priority":3},{},{},{},{},{},{},{},{},{},{},)"
               R"({},{},{},{},{},{},{},{},{},{},{},{},{"function":8}]}})"));
}

void SimulationSeeds() {
    Write("simulation", "presses",
          vnk::fuzz::SimulationSeed(0,
                                    "0 press 1\n100 press 2\n700 release 1\n1600 release 2\n"
                                    "1700 report\n"));
    Write("simulation", "ignition",
          vnk::fuzz::SimulationSeed(1,
                                    "0 press 3\n10 release 3\n500 ignition off\n900 press 4\n"
                                    "1000 release 4\n31000 ignition on\n40000 report\n"));
    Write("simulation", "pages",
          vnk::fuzz::SimulationSeed(3,
                                    "# pages\n0 page up\n0 press 5\n2500 page down\n"
                                    "2600 release 5\n2700 page down\n2800 press 12\n"
                                    "330000 report\n"));
}

void PlanFileSeeds() {
    Write("plan_file", "example.json",
          Text(R"({"version": 1, "volts": 12, "unit": "m",)"
               R"( "feeds": [{"run": 1.5, "engineSpace": false}],)"
               R"( "outputs": {"High 1": {"name": "Light bar", "load": 20, "run": 4,)"
               R"( "critical": false, "engineSpace": false}}})"));
    Write("plan_file", "full.json",
          Text(R"({"version": 1, "volts": 24, "unit": "ft", "x": {"a": [1, null, "b"]},)"
               R"( "feeds": [{"run": 3, "engineSpace": true}, {"run": 12.5, "k": 1}],)"
               R"( "outputs": {"Low 12": {"name": "Pompe \u00e0 eau", "load": 0, "run": null},)"
               R"( "High 7": {"name": "Winch", "load": 200, "run": 0.5, "critical": true}}})"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus FOLDER\n");
        return 1;
    }
    root = argv[1];
    ReaderSeeds();
    IconUnpackSeeds();
    LzssSeeds();
    JsonSeeds();
    SimulationSeeds();
    PlanFileSeeds();
    return 0;
}
