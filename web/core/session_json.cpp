#include "session_json.h"

#include <array>
#include <string_view>
#include <utility>

namespace vnk::web {

using json::Json;
using namespace vnk::editor;

namespace {

// The parts by the names the page uses, in the order of their bits.
constexpr std::array<std::pair<Part, std::string_view>, 7> kPartNames = {{
    {editor::kOutputs, "outputs"},
    {editor::kCurrentLimit, "currentLimit"},
    {editor::kModuleCount, "moduleCount"},
    {editor::kButtonIcons, "buttonIcons"},
    {editor::kButtonOutputs, "buttonOutputs"},
    {editor::kPadPageCount, "pageCount"},
    {editor::kCustomIcons, "customIcons"},
}};

// The lists' names, in the order of OutputField.
constexpr std::array<std::string_view, kOutputFieldCount> kOutputFieldNames = {
    "powerState", "function", "priority", "openCircuitTest", "timeout", "memorisedState"};

Json ToJson(const Place& place) {
    return {{"tab", static_cast<int>(place.tab)},
            {"output", place.output},
            {"padPage", place.padPage},
            {"button", place.button},
            {"customIcon", place.customIcon}};
}

Json ToJson(const PresetState& preset) {
    return {{"name", preset.name}, {"step", preset.step}, {"chosen", preset.chosen}};
}

Json ToJson(const OutputTileState& tile) {
    return {{"slot", tile.slot},
            {"output", tile.output},
            {"caption", tile.caption},
            {"high", tile.high},
            {"selected", tile.selected}};
}

Json ToJson(const OutputListState& list) {
    return {{"field", list.field},       {"label", list.label},
            {"helpName", list.helpName}, {"entries", list.entries},
            {"selected", list.selected}, {"selectedText", list.selectedText},
            {"enabled", list.enabled}};
}

Json ToJson(const PadKeyState& key) {
    return {{"button", key.button},
            {"name", key.name},
            {"icon", key.icon},
            {"iconName", key.iconName},
            {"lit", key.lit}};
}

Json ToJson(const OutputTickState& tick) {
    return {{"output", tick.output},
            {"caption", tick.caption},
            {"high", tick.high},
            {"ticked", tick.ticked}};
}

Json ToJson(const LibraryIconState& icon) {
    return {{"icon", icon.icon}, {"name", icon.name}, {"chosen", icon.chosen}};
}

Json ToJson(const CustomIconTileState& tile) {
    return {{"slot", tile.slot}, {"name", tile.name}, {"selected", tile.selected}};
}

Json ToJson(const CropSquareState& crop) {
    return {{"loaded", crop.loaded},        {"left", crop.left},     {"top", crop.top},
            {"right", crop.right},          {"bottom", crop.bottom}, {"centreX", crop.centreX},
            {"centreY", crop.centreY},      {"side", crop.side},     {"canZoomIn", crop.canZoomIn},
            {"canZoomOut", crop.canZoomOut}};
}

Json ToJson(const TryItKeyState& key) {
    return {{"key", key.key},
            {"name", key.name},
            {"icon", key.icon},
            {"iconName", key.iconName},
            {"lit", key.lit},
            {"held", key.held},
            {"description", key.description}};
}

Json ToJson(const TryItOutputState& output) {
    return {{"output", output.output},
            {"name", output.name},
            {"state", output.state},
            {"look", output.look},
            {"level", output.level},
            {"glowing", output.glowing},
            {"openCircuit", output.openCircuit},
            {"load", output.load},
            {"loadName", output.loadName},
            {"currentText", output.currentText},
            {"description", output.description}};
}

// Declared after the element types' ToJson, which it finds by ordinary lookup.
template <typename T>
Json Array(const std::vector<T>& values) {
    Json array = Json::array();
    for (const T& value : values)
        array.push_back(ToJson(value));
    return array;
}

}  // namespace

Json ToJson(const Change& change) {
    Json parts = Json::array();
    for (const auto& [bit, name] : kPartNames)
        if (change.parts & bit) parts.push_back(name);
    return {{"parts", std::move(parts)},
            {"replaced", change.replaced},
            {"selection", change.selection},
            {"modified", change.modified},
            {"file", change.file},
            {"history", change.history},
            {"revisited", change.revisited},
            {"place", ToJson(change.place)},
            {"insertedCustomIcon", change.insertedCustomIcon},
            {"erasedCustomIcon", change.erasedCustomIcon}};
}

Json ToJson(const Outcome& outcome) {
    return {
        {"change", ToJson(outcome.change)}, {"refusal", outcome.refusal}, {"code", outcome.code}};
}

Json ToJson(const Selection& selection) {
    return {{"tab", static_cast<int>(selection.tab)},
            {"module", selection.module},
            {"outputSlot", selection.outputSlot},
            {"padPage", selection.padPage},
            {"button", selection.button},
            {"customIcon", selection.customIcon}};
}

Json ToJson(const UnitsPageState& state) {
    return {{"moduleCount", state.moduleCount},
            {"moduleCountText", state.moduleCountText},
            {"moduleCountName", state.moduleCountName},
            {"canFewerModules", state.canFewerModules},
            {"canMoreModules", state.canMoreModules},
            {"currentLimitStep", state.currentLimitStep},
            {"maxCurrentLimitStep", state.maxCurrentLimitStep},
            {"currentLimitText", state.currentLimitText},
            {"currentLimitName", state.currentLimitName},
            {"canLowerLimit", state.canLowerLimit},
            {"canRaiseLimit", state.canRaiseLimit},
            {"presets", Array(state.presets)}};
}

Json ToJson(const OutputsPageState& state) {
    return {{"module", state.module},
            {"moduleCount", state.moduleCount},
            {"tilesName", state.tilesName},
            {"tiles", Array(state.tiles)},
            {"selectedSlot", state.selectedSlot},
            {"selectedOutput", state.selectedOutput},
            {"lists", Array(state.lists)}};
}

Json ToJson(const PadPageState& state) {
    return {{"page", state.page},
            {"pageCount", state.pageCount},
            {"pageKeyText", state.pageKeyText},
            {"buttonsName", state.buttonsName},
            {"selectedButton", state.selectedButton},
            {"keys", Array(state.keys)},
            {"canPreviousPage", state.canPreviousPage},
            {"canNextPage", state.canNextPage},
            {"pageCountMenu", state.pageCountMenu},
            {"pageCounts", state.pageCounts},
            {"module", state.module},
            {"moduleCount", state.moduleCount},
            {"outputMapCaption", state.outputMapCaption},
            {"ticks", Array(state.ticks)},
            {"libraryHeader", state.libraryHeader},
            {"library", Array(state.library)}};
}

Json ToJson(const CustomIconsPageState& state) {
    return {{"previewSide", state.previewSide},
            {"crop", ToJson(state.crop)},
            {"automaticOffImage", state.automaticOffImage},
            {"targetIsOn", state.targetIsOn},
            {"onImageReady", state.onImageReady},
            {"offImageReady", state.offImageReady},
            {"canAdd", state.canAdd},
            {"canRemove", state.canRemove},
            {"customIconCount", state.customIconCount},
            {"maxCustomIcons", state.maxCustomIcons},
            {"tiles", Array(state.tiles)},
            {"selectedSlot", state.selectedSlot}};
}

Json ToJson(const TryItPageState& state) {
    return {{"title", state.title},
            {"page", state.page},
            {"pageCount", state.pageCount},
            {"pageKeyText", state.pageKeyText},
            {"keypadName", state.keypadName},
            {"keys", Array(state.keys)},
            {"keyColumns", state.keyColumns},
            {"pageUpName", state.pageUpName},
            {"pageDownName", state.pageDownName},
            {"ignition", state.ignition},
            {"ignitionName", state.ignitionName},
            {"ignitionText", state.ignitionText},
            {"running", state.running},
            {"runText", state.runText},
            {"speed", state.speed},
            {"speeds", state.speeds},
            {"speedName", state.speedName},
            {"speedTexts", state.speedTexts},
            {"resetText", state.resetText},
            // Milliseconds fit a double exactly for far longer than anyone watches the clock.
            {"time", static_cast<double>(state.time)},
            {"clockText", state.clockText},
            {"clockName", state.clockName},
            {"outputsName", state.outputsName},
            {"outputColumns", state.outputColumns},
            {"outputs", Array(state.outputs)},
            {"current", state.current},
            {"limit", state.limit},
            {"currentText", state.currentText},
            {"currentName", state.currentName},
            {"currentPermille", state.currentPermille},
            {"logName", state.logName},
            {"log", state.log},
            {"announcement", state.announcement},
            {"announcementId", static_cast<double>(state.announcementId)}};
}

bool OutputFieldNamed(const std::string& field, OutputField& found) {
    for (std::size_t i = 0; i < kOutputFieldNames.size(); ++i) {
        if (kOutputFieldNames[i] != field) continue;
        found = static_cast<OutputField>(i);
        return true;
    }
    return false;
}

}  // namespace vnk::web
