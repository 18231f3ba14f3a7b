// The configuration core for the browser edition: the model, the file format, the rules and the
// words of config/ and tools/vnk/, bound with embind. The page hands over whole values (file
// bytes, a setting, a JSON text) and gets whole values back; it never touches the module's memory.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

#include "configuration_io.h"
#include "editor_texts.h"
#include "json_codec.h"
#include "setting_names.h"
#include "system_configuration.h"

using emscripten::val;
using vnk::tool::Json;

namespace {

std::vector<std::uint8_t> BytesFrom(const val& array) {
    std::vector<std::uint8_t> bytes(array["length"].as<std::size_t>());
    // One copy from the script's array into the vector, not a call for every byte.
    val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<void>("set", array);
    return bytes;
}

val BytesTo(const std::vector<std::uint8_t>& bytes) {
    // A copy: a view into the module's memory would break when the memory grows.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), bytes.data()))
        .call<val>("slice");
}

Json Texts(auto const& list) {
    Json array = Json::array();
    for (const auto& text : list)
        array.push_back(std::string(text));
    return array;
}

// The JSON text for `json`, or the reason it is not a configuration.
std::string ApplyText(const std::string& text, vnk::SystemConfiguration& configuration) {
    Json json;
    if (std::string problem = vnk::tool::ParseJson(text, json); !problem.empty()) return problem;
    return vnk::tool::ApplyJson(json, configuration);
}

enum class OutputField { PowerState, Function, OpenCircuitTest, Timeout, MemorisedState };

}  // namespace

// One configuration, as the editor's document holds it.
class Configuration {
  public:
    Configuration() { configuration_.ResetToDefaults(); }

    void reset() { configuration_.ResetToDefaults(); }

    // Reads a .vnk file's bytes; only a file the reader accepts replaces the contents. Returns
    // why the file was refused, or an empty text.
    std::string read(const val& bytes) {
        vnk::SystemConfiguration loaded;
        loaded.ResetToDefaults();
        const vnk::FileResult result = vnk::ReadConfiguration(loaded, BytesFrom(bytes));
        if (!result.ok()) return result.reason.empty() ? "not a configuration" : result.reason;
        configuration_ = loaded;
        // As the desktop editor does after a load: a step above the module count's maximum is
        // shown, and saved, as that maximum.
        configuration_.ClampCurrentLimit();
        return {};
    }

    // The bytes of the .vnk file: {ok: true, bytes} or {ok: false, code, reason}.
    val write() const {
        std::vector<std::uint8_t> bytes;
        const vnk::FileResult result = vnk::AssembleConfiguration(configuration_, bytes);
        val answer = val::object();
        answer.set("ok", result.ok());
        answer.set("code", result.code);
        if (result.ok()) {
            answer.set("bytes", BytesTo(bytes));
        } else {
            answer.set("reason", result.reason);
        }
        return answer;
    }

    // Every setting but the custom icons' pictures, as `vnk dump` names them.
    std::string settings() const { return vnk::tool::SettingsToJson(configuration_).dump(); }
    // Puts back settings that settings() gave (undo and redo); the pictures stay.
    std::string restore(const std::string& text) { return ApplyText(text, configuration_); }

    // The whole configuration as `vnk dump` prints it, and back as `vnk build` reads it: the
    // defaults with every field the JSON gives. Returns the problem, or an empty text.
    std::string toJson() const { return vnk::tool::ConfigurationToJson(configuration_).dump(); }
    std::string fromJson(const std::string& text) {
        vnk::SystemConfiguration built;
        built.ResetToDefaults();
        if (std::string problem = ApplyText(text, built); !problem.empty()) return problem;
        configuration_ = built;
        return {};
    }

    int customIconCount() const { return configuration_.buttonPadSettings.icons.CustomCount(); }

    // The edits of the "Corvane Units" page.
    void setTwoModules(bool two) {
        configuration_.systemSettings.twoModules = two ? 1 : 0;
        configuration_.ClampCurrentLimit();
    }
    void setCurrentLimitStep(int step) {
        configuration_.systemSettings.currentLimitStep = step;
        configuration_.ClampCurrentLimit();
    }
    int maxCurrentLimitStep() const { return configuration_.MaxCurrentLimitStep(); }

    // The edits of the Outputs page, with the rules the model applies to them.
    void setOutputSetting(int output, const std::string& field, int value) {
        if (output < 0 || output >= vnk::kOutputCount) return;
        vnk::OutputSettings& o = configuration_.systemSettings.outputs[output];
        if (field == "powerState") {
            o.powerState = value;
        } else if (field == "function") {
            o.function = value;
            configuration_.ApplyFunctionRules(output);
        } else if (field == "openCircuitTestOff") {
            o.openCircuitTestOff = value != 0 ? 1 : 0;
        } else if (field == "timeout") {
            o.timeout = value;
        } else if (field == "memorisedState") {
            o.memorisedState = value;
        } else if (field == "priority") {
            configuration_.SetPriority(output, value);
        }
    }

    // Whether the Outputs page offers the timeout and memorised-state lists for an output.
    bool timeoutApplies(int output) const {
        return vnk::TimeoutApplies(configuration_.systemSettings.outputs.at(output));
    }
    bool memorisedStateApplies(int output) const {
        return vnk::MemorisedStateApplies(configuration_.systemSettings.outputs.at(output));
    }

    const vnk::SystemConfiguration& model() const { return configuration_; }

  private:
    vnk::SystemConfiguration configuration_;
};

namespace {

// Every word the editor shows that is not a setting's value, and the lists' entries.
std::string EditorTexts() {
    Json messages = {
        {"questionTitle", std::string(vnk::kQuestionTitle)},
        {"abandonChanges", std::string(vnk::kAbandonChangesQuestion)},
        {"fileMissing", std::string(vnk::kFileMissingMessage)},
        {"loadFailed", std::string(vnk::FileErrorMessage(2, false))},
        {"writeFailed", std::string(vnk::FileErrorMessage(2, true))},
        {"assembleFailed", std::string(vnk::FileErrorMessage(3, true))},
        {"otherFailure", std::string(vnk::FileErrorMessage(1, false))},
    };
    Json presets = Json::array();
    for (const vnk::VehiclePreset& preset : vnk::kVehiclePresets)
        presets.push_back({{"name", std::string(preset.name)}, {"step", preset.step}});
    Json hints = Json::array();
    for (const vnk::HelpHint& hint : vnk::kHelpHints) {
        hints.push_back({{"title", std::string(hint.title)},
                         {"description", std::string(hint.description)},
                         {"milliseconds", vnk::HelpDisplayMilliseconds(hint)}});
    }
    Json outputNames = Json::array();
    for (int output = 0; output < vnk::kOutputCount; ++output)
        outputNames.push_back(vnk::OutputName(output));
    Json json = {
        {"title", std::string(vnk::kEditorTitle)},
        {"fileTypeName", std::string(vnk::kFileTypeName)},
        {"fileExtension", std::string(vnk::kFileExtension)},
        {"messages", std::move(messages)},
        {"tabs", Texts(vnk::kTabCaptions)},
        {"switchModulesHeader", std::string(vnk::kSwitchModulesHeader)},
        {"currentLimitHeader", std::string(vnk::kCurrentLimitHeader)},
        {"presetNote", std::string(vnk::kPresetNote)},
        {"currentLimitCaption", std::string(vnk::kCurrentLimitCaption)},
        {"presets", std::move(presets)},
        {"outputFunctionsHeader", std::string(vnk::kOutputFunctionsHeader)},
        {"outputListLabels", Texts(vnk::kOutputListLabels)},
        {"lists",
         {{"powerState", Texts(vnk::kPowerStateTexts)},
          {"function", Texts(vnk::kFunctionTexts)},
          {"openCircuitTest", Texts(vnk::kOpenCircuitTestTexts)},
          {"timeout", Texts(vnk::kTimeoutTexts)},
          {"memorisedState", Texts(vnk::kMemorisedStateTexts)}}},
        {"helpHints", std::move(hints)},
        {"outputNames", std::move(outputNames)},
    };
    return json.dump();
}

// The output index that tile `slot` (0..11) stands for on switch module `module` (0 or 1):
// slots 0..5 are the module's high-current outputs, 6..11 its low-current ones.
int OutputAtSlot(int module, int slot) {
    return slot < 6 ? vnk::OutputIndex(false, module, slot + 1)
                    : vnk::OutputIndex(true, module, slot - 5);
}

std::string PriorityLevelText(int rank, bool twoModules) {
    return vnk::PriorityLevelText(rank, twoModules);
}

std::string CurrentLimitText(int step) {
    return vnk::CurrentLimitText(step);
}

std::string FileErrorMessage(int code, bool saving) {
    return std::string(vnk::FileErrorMessage(code, saving));
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_core) {
    emscripten::class_<Configuration>("Configuration")
        .constructor<>()
        .function("reset", &Configuration::reset)
        .function("read", &Configuration::read)
        .function("write", &Configuration::write)
        .function("settings", &Configuration::settings)
        .function("restore", &Configuration::restore)
        .function("toJson", &Configuration::toJson)
        .function("fromJson", &Configuration::fromJson)
        .function("customIconCount", &Configuration::customIconCount)
        .function("setTwoModules", &Configuration::setTwoModules)
        .function("setCurrentLimitStep", &Configuration::setCurrentLimitStep)
        .function("maxCurrentLimitStep", &Configuration::maxCurrentLimitStep)
        .function("setOutputSetting", &Configuration::setOutputSetting)
        .function("timeoutApplies", &Configuration::timeoutApplies)
        .function("memorisedStateApplies", &Configuration::memorisedStateApplies);
    emscripten::function("editorTexts", &EditorTexts);
    emscripten::function("outputAtSlot", &OutputAtSlot);
    emscripten::function("priorityLevelText", &PriorityLevelText);
    emscripten::function("currentLimitText", &CurrentLimitText);
    emscripten::function("fileErrorMessage", &FileErrorMessage);
}
