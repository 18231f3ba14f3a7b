#include <vector>

#include "checksum_repair.h"
#include "configuration_file.h"
#include "configuration_io.h"
#include "properties.h"

namespace vnk::fuzz {

namespace {

// A configuration unlike the defaults in every block, with a custom icon, to see that a refused
// buffer changes none of it.
SystemConfiguration Bystander() {
    SystemConfiguration configuration;
    configuration.systemSettings.currentLimitStep = 7;
    configuration.systemSettings.outputs[3].function = 6;
    configuration.buttonPadSettings.pageCount = 3;
    configuration.buttonPadSettings.buttonPages[2][4].icon = 65;
    IconBitmap picture;
    picture.pixels.fill(0x5A);
    configuration.buttonPadSettings.icons.customOn->push_back(picture);
    picture.pixels.fill(0xA5);
    configuration.buttonPadSettings.icons.customOff->push_back(picture);
    return configuration;
}

std::string CheckOne(const std::vector<std::uint8_t>& bytes) {
    // Built afresh each time: the icon lists are shared between copies, so comparing with a copy
    // would miss a change made to them in place.
    static const SystemConfiguration untouched = Bystander();
    SystemConfiguration loaded = Bystander();
    const FileResult read = ReadConfiguration(loaded, bytes);
    if (!read.ok()) {
        if (read.code != 2) return "refused with code " + std::to_string(read.code);
        if (read.reason.empty()) return "refused without a reason";
        if (!(loaded == untouched)) return "a refused buffer changed the configuration";
        return {};
    }

    ConfigurationFile file;
    file.systemSettings = loaded.systemSettings;
    file.buttonPadSettings = loaded.buttonPadSettings;
    const std::string problem = file.Assemble();
    if (!problem.empty()) return "an accepted configuration does not save: " + problem;
    SystemConfiguration again;
    const FileResult reread = ReadConfiguration(again, file.bytes);
    if (!reread.ok()) return "the saved bytes are refused: " + reread.reason;
    if (!(again == loaded)) return "the saved bytes read back as another configuration";

    std::vector<std::uint8_t> saved;
    const FileResult assembled = AssembleConfiguration(loaded, saved);
    if (!assembled.ok()) return "SaveToFile would refuse it: " + assembled.reason;
    if (saved != file.bytes) return "SaveToFile would write other bytes";
    return {};
}

}  // namespace

std::string CheckReaderRoundTrip(std::span<const std::uint8_t> data) {
    const std::vector<std::uint8_t> raw(data.begin(), data.end());
    std::string problem = CheckOne(raw);
    if (!problem.empty()) return problem;
    const std::vector<std::uint8_t> repaired = RepairChecksums(data);
    if (repaired == raw) return {};
    problem = CheckOne(repaired);
    return problem.empty() ? problem : "with its checksums made right, " + problem;
}

}  // namespace vnk::fuzz
