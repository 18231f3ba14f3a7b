// The configuration core for the browser edition: the model, the file format, the rules and the
// words of config/ and tools/vnk/, bound with embind. The page hands over whole values (file
// bytes, a setting, a JSON text) and gets whole values back; it never touches the module's memory.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "configuration_io.h"
#include "editor_texts.h"
#include "json_codec.h"
#include "setting_names.h"
#include "web_configuration.h"

using emscripten::val;
using vnk::tool::Json;

std::vector<std::uint8_t> BytesFrom(const val& array) {
    std::vector<std::uint8_t> bytes(array["length"].as<std::size_t>());
    val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<void>("set", array);
    return bytes;
}

val BytesTo(std::span<const std::uint8_t> bytes) {
    // A copy: a view into the module's memory would break when the memory grows.
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), bytes.data()))
        .call<val>("slice");
}

namespace {

Json Texts(auto const& list) {
    Json array = Json::array();
    for (const auto& text : list)
        array.push_back(std::string(text));
    return array;
}

// Applies a JSON text to `configuration`; returns the problem, or an empty text.
std::string ApplyText(const std::string& text, vnk::SystemConfiguration& configuration) {
    Json json;
    if (std::string problem = vnk::tool::ParseJson(text, json); !problem.empty()) return problem;
    return vnk::tool::ApplyJson(json, configuration);
}

bool ValidButton(int page, int button) {
    return page >= 0 && page < vnk::kPageCount && button >= 0 && button < vnk::kButtonsPerPage;
}

}  // namespace

Configuration::Configuration() {
    configuration_.ResetToDefaults();
}

void Configuration::reset() {
    configuration_.ResetToDefaults();
}

std::string Configuration::read(const val& bytes) {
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

val Configuration::write() const {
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

std::string Configuration::settings() const {
    return vnk::tool::SettingsToJson(configuration_).dump();
}

std::string Configuration::restore(const std::string& text) {
    return ApplyText(text, configuration_);
}

std::string Configuration::toJson() const {
    return vnk::tool::ConfigurationToJson(configuration_).dump();
}

std::string Configuration::fromJson(const std::string& text) {
    vnk::SystemConfiguration built;
    built.ResetToDefaults();
    if (std::string problem = ApplyText(text, built); !problem.empty()) return problem;
    configuration_ = built;
    return {};
}

int Configuration::customIconCount() const {
    return configuration_.buttonPadSettings.icons.CustomCount();
}

void Configuration::setTwoModules(bool two) {
    configuration_.systemSettings.twoModules = two ? 1 : 0;
    configuration_.ClampCurrentLimit();
}

void Configuration::setCurrentLimitStep(int step) {
    configuration_.systemSettings.currentLimitStep = step;
    configuration_.ClampCurrentLimit();
}

int Configuration::maxCurrentLimitStep() const {
    return configuration_.MaxCurrentLimitStep();
}

void Configuration::setOutputSetting(int output, const std::string& field, int value) {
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

bool Configuration::timeoutApplies(int output) const {
    return vnk::TimeoutApplies(configuration_.systemSettings.outputs.at(output));
}

bool Configuration::memorisedStateApplies(int output) const {
    return vnk::MemorisedStateApplies(configuration_.systemSettings.outputs.at(output));
}

void Configuration::setButtonIcon(int page, int button, int icon) {
    // Only numbers that name an icon of this configuration: the file could hold no other.
    if (!ValidButton(page, button) || icon < 0 ||
        icon > configuration_.buttonPadSettings.icons.IconCount())
        return;
    configuration_.buttonPadSettings.buttonPages[page][button].icon = icon;
}

void Configuration::setButtonDrives(int page, int button, int output, bool drives) {
    if (!ValidButton(page, button) || output < 0 || output >= vnk::kOutputCount) return;
    configuration_.buttonPadSettings.buttonPages[page][button].drivesOutput[output] = drives;
}

void Configuration::setPageCount(int pages) {
    if (pages < 1 || pages > vnk::kPageCount) return;
    configuration_.buttonPadSettings.pageCount = static_cast<std::uint8_t>(pages);
}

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
    Json helpButtonNames = Json::array();
    for (std::string_view label : vnk::kOutputListLabels)
        helpButtonNames.push_back(vnk::HelpButtonName(label));
    Json outputNames = Json::array();
    for (int output = 0; output < vnk::kOutputCount; ++output)
        outputNames.push_back(vnk::OutputName(output));
    // Index k is built-in icon k; 0 is the blank picture, which no tile shows.
    Json iconNames = Json::array({"blank"});
    for (int number = 1; number <= vnk::kBuiltInIconCount; ++number)
        iconNames.push_back(std::string(vnk::BuiltInIconName(number)));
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
        {"helpButtonNames", std::move(helpButtonNames)},
        {"outputNames", std::move(outputNames)},
        {"builtInIconNames", std::move(iconNames)},
        {"iconLibraryHeader", std::string(vnk::kIconLibraryHeader)},
        {"buttonPagesMenu", std::string(vnk::kButtonPagesMenu)},
        {"outputMapCaption", std::string(vnk::kOutputMapCaption)},
        {"customIconsPage",
         {{"preview", std::string(vnk::kPreviewCaption)},
          {"loadPictureHint", std::string(vnk::kLoadPictureHint)},
          {"zoomInHint", std::string(vnk::kZoomInHint)},
          {"zoomOutHint", std::string(vnk::kZoomOutHint)},
          {"onImage", std::string(vnk::kOnImageCaption)},
          {"offImage", std::string(vnk::kOffImageCaption)},
          {"autoGenerateOffImage", std::string(vnk::kAutoGenerateOffImage)},
          {"autoGenerateOffImageHint", std::string(vnk::kAutoGenerateOffImageHint)},
          {"libraryHeader", std::string(vnk::kCustomIconLibraryHeader)},
          {"addHint", std::string(vnk::kAddCustomIconHint)},
          {"removeHint", std::string(vnk::kRemoveCustomIconHint)}}},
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

std::string PageKeyLabel(int page, int pageCount) {
    return vnk::PageKeyLabel(page, pageCount);
}

std::string CustomIconTileName(int slot) {
    return vnk::CustomIconTileName(slot);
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
        .function("memorisedStateApplies", &Configuration::memorisedStateApplies)
        .function("setButtonIcon", &Configuration::setButtonIcon)
        .function("setButtonDrives", &Configuration::setButtonDrives)
        .function("setPageCount", &Configuration::setPageCount);
    emscripten::function("editorTexts", &EditorTexts);
    emscripten::function("outputAtSlot", &OutputAtSlot);
    emscripten::function("priorityLevelText", &PriorityLevelText);
    emscripten::function("currentLimitText", &CurrentLimitText);
    emscripten::function("fileErrorMessage", &FileErrorMessage);
    emscripten::function("pageKeyLabel", &PageKeyLabel);
    emscripten::function("customIconTileName", &CustomIconTileName);
}
