#include <string_view>
#include <vector>

#include "configuration_io.h"
#include "json_codec.h"
#include "properties.h"

namespace vnk::fuzz {

using json::Json;

std::string CheckJsonImport(std::span<const std::uint8_t> data) {
    // Parsed as `vnk build` parses; an exception would escape the tool too, and so escapes here
    // for the fuzzer to report.
    Json json;
    std::string refusal = json::ParseJson(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), json);
    if (!refusal.empty()) {
        if (refusal.find(": ") == std::string::npos) return "a refusal that gives no reason";
        return {};
    }
    SystemConfiguration configuration;
    refusal = json::ApplyJson(json, configuration);
    if (!refusal.empty()) {
        if (refusal.find(": ") == std::string::npos) return "a refusal that names no field";
        return {};
    }

    SystemConfiguration again;
    const std::string problem = json::ApplyJson(json::ConfigurationToJson(configuration), again);
    if (!problem.empty()) return "its own dump is refused: " + problem;
    if (!(again == configuration)) return "its dump imports as another configuration";

    std::vector<std::uint8_t> bytes;
    const FileResult saved = AssembleConfiguration(configuration, bytes);
    if (!saved.ok()) {
        if (saved.code != 3 || saved.reason.empty())
            return "save refused without code 3 and a reason";
        return {};
    }
    // The writer stores the settings as given (two outputs may share a rank, and the reader then
    // refuses the file); a file the reader takes must hold what was imported.
    SystemConfiguration loaded;
    const FileResult read = ReadConfiguration(loaded, bytes);
    if (read.ok() && !(loaded == configuration))
        return "the written file holds another configuration";
    if (!read.ok() && ValidateSystemSettings(configuration.systemSettings) &&
        ValidateButtonPadSettings(configuration.buttonPadSettings))
        return "writes a file it refuses to read: " + read.reason;
    return {};
}

}  // namespace vnk::fuzz
