// Writes the files the whole-process comparisons run on (scripts/bench-processes):
//
//   write_workload_files FOLDER
//
// FOLDER/sixty.vnk     the default configuration with the 60 custom icons of W2
// FOLDER/sixty.pixels  the same icons' pixel block (W1), raw, for gzip to pack and unpack
// FOLDER/default.vnk   the default configuration
// FOLDER/hour.vnk      the simulator's configuration, and FOLDER/hour.script its hour
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "configuration_io.h"
#include "workloads.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_workload_files FOLDER\n");
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    const vnk::workload::IconPairs icons = vnk::workload::RealisticCustomIcons();
    for (const auto& [name, configuration] :
         {std::pair{"sixty.vnk", vnk::workload::ConfigurationWithIcons(icons)},
          std::pair{"default.vnk", vnk::SystemConfiguration()},
          std::pair{"hour.vnk", vnk::workload::SimulationConfiguration()}}) {
        const vnk::FileResult result = vnk::SaveToFile(configuration, folder / name);
        if (!result.ok()) {
            std::fprintf(stderr, "%s: %s\n", name, result.reason.c_str());
            return 2;
        }
    }
    std::ofstream(folder / "hour.script") << vnk::workload::SimulationHourScript();
    const std::vector<std::uint8_t> block = vnk::workload::IconPixelBlock(icons);
    std::ofstream out(folder / "sixty.pixels", std::ios::binary);
    out.write(reinterpret_cast<const char*>(block.data()),
              static_cast<std::streamsize>(block.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "sixty.pixels: cannot write\n");
        return 2;
    }
    return 0;
}
