#pragma once

// Every value that crosses between the page and the core, with its members as they cross (see
// crossing.h). The editing session's own types cross as the session declares them; the few
// answers made only for the page are declared here.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "change.h"
#include "crossing.h"
#include "editing_session.h"
#include "image_framing.h"
#include "key_steps.h"
#include "opened_files.h"
#include "page_states.h"
#include "selection.h"
#include "sheet_content.h"
#include "try_it.h"
#include "unsaved_work_keeping.h"

namespace vnk::web {

// The editor's tabs by the names the page uses; the values are the core's.
#define VNK_TAB(name)                              \
    std::pair {                                    \
        editor::Tab::name, std::string_view(#name) \
    }
inline constexpr std::array kTabNames = {VNK_TAB(Units), VNK_TAB(Outputs), VNK_TAB(Pad),
                                         VNK_TAB(CustomIcons), VNK_TAB(TryIt)};
#undef VNK_TAB
static_assert(kTabNames.size() == editor::kTabCount, "every tab has its name");

// The parts of a configuration by the names the page uses, in the order of their bits.
inline constexpr std::array<std::pair<editor::Part, std::string_view>, 8> kPartNames = {{
    {editor::kOutputs, "outputs"},
    {editor::kCurrentLimit, "currentLimit"},
    {editor::kModuleCount, "moduleCount"},
    {editor::kButtonIcons, "buttonIcons"},
    {editor::kButtonOutputs, "buttonOutputs"},
    {editor::kPadPageCount, "pageCount"},
    {editor::kCustomIcons, "customIcons"},
    {editor::kWiring, "wiring"},
}};
static_assert((1u << kPartNames.size()) - 1 == editor::kAllParts, "every part has its name");

// A change's parts cross as the list of their names.
struct PartList {
    std::vector<std::string_view> names;
};
inline const std::vector<std::string_view>& CrossesAs(const PartList& list) {
    return list.names;
}
template <>
struct Carry<&editor::Change::parts> {
    static PartList Of(editor::Parts parts) {
        PartList list;
        for (const auto& [bit, name] : kPartNames)
            if (parts & bit) list.names.push_back(name);
        return list;
    }
};

// Whether the call changed anything the page draws: the core's rule, not restated by the page.
template <>
struct Computed<editor::Change> {
    template <typename Visit>
    static void Each(const editor::Change& change, Visit&& visit) {
        visit("any", change.any());
    }
};

// Undo, redo and saves: their change, and what a screen reader is told of it.
struct AnnouncedChange {
    editor::Change change;
    std::string announcement;
};
template <>
struct Carry<&AnnouncedChange::change> {
    static Inline<editor::Change> Of(const editor::Change& change) { return {change}; }
};

// A save: the file's bytes, or why they could not be made.
struct SaveResult {
    bool ok = false;
    int code = 0;
    std::optional<std::span<const std::uint8_t>> bytes;
    std::optional<std::string> reason;
};

// Compare: which file is A and which B and `vnk diff`'s lines (none when the two are the same),
// or why the file was refused.
struct CompareResult {
    bool ok = false;
    std::optional<std::string> files;
    std::optional<std::vector<std::string>> lines;
    std::optional<std::string> reason;
};

// A kept record of unsaved changes read back: its file's name ('' for a new document) and when it
// was kept (Unix milliseconds), or why it cannot be restored.
struct DecodedRecoveryRecord {
    bool ok = false;
    std::optional<std::string> fileName;
    std::optional<double> keptAtMs;
    std::optional<std::string> refusal;
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The installer's sheet: everything it says, and the words it has for a file never saved; the
// page lays it out and adds the file's name and the date.
struct SheetView {
    std::string newName;
    SheetContent sheet;
    int customIconCount = 0;
};
template <>
struct Carry<&SheetView::sheet> {
    static Inline<SheetContent> Of(const SheetContent& sheet) { return {sheet}; }
};

// The editor's words that do not depend on the configuration, and the few numbers the page draws
// by; the rest comes from the session's page states.
struct EditorMessages {
    std::string questionTitle, abandonChanges, fileMissing, loadFailed, writeFailed, assembleFailed,
        otherFailure, invalidPicture;
    // Files dropped on the page that it does not open: not a .vnk file, or several at once.
    std::string droppedNotConfiguration, droppedSeveralFiles;
};

struct HelpHintText {
    std::string title;
    std::string description;
    int milliseconds = 0;
};

// The names of the controls whose words do not depend on the configuration.
struct ControlNames {
    std::string newDocument, load, saveAs, sheet, compare, fewerModules, moreModules,
        lowerCurrentLimit, raiseCurrentLimit, previousModule, nextModule, nextPage, previousPage,
        moduleChooser;
    std::vector<std::string> modules;  // index m: switch module m + 1
    std::string picturePreview, cropArea, previewHelp, loadPicture, zoomIn, zoomOut, add, remove,
        ok, cancel, close, print;
};

struct CompareTexts {
    std::string title, same, differences;
};

// The notice of a new version of the site, its button, and why it does not reload yet.
struct UpdateTexts {
    std::string ready, reload, saveFirst;
};

// Unsaved changes kept against a crash: the question's title and answers, and the message when a
// kept record could not be read.
// The wiring plan's file beside the configuration's: its kind in the save picker, and the
// messages when one is refused or cannot be saved.
struct PlanFileTexts {
    std::string typeName, refused, notSaved;
    double maxBytes = 0;  // read no more of a plan file: one larger is refused all the same
};

struct RecoveryTexts {
    std::string title, restore, discard, discarded;
};

struct CustomIconsPageTexts {
    std::string preview, loadPictureHint, zoomInHint, zoomOutHint, onImage, offImage,
        autoGenerateOffImage, autoGenerateOffImageHint, libraryHeader, addHint, removeHint;
    std::string readingPicture;  // said while a picture is read and decoded
};

struct IconNumbers {
    int builtInCount = 0;
    int firstCustom = 0;  // the icon number of custom icon 1
    int side = 0;         // a picture's side in pixels
    double maxPicturePixels = 0;
};

struct TryItNumbers {
    double redrawMs = 0;  // how often the "Try it" tab redraws while its clock runs
    double maxLoad = 0;   // the largest load an output takes, in amperes
};

struct EditorTexts {
    std::string title, fileTypeName, fileExtension;
    EditorMessages messages;
    std::vector<std::string> tabs;
    std::string switchModulesHeader, currentLimitHeader, presetNote, currentLimitCaption,
        outputFunctionsHeader;
    std::vector<HelpHintText> helpHints;
    ControlNames controls;
    CompareTexts compare;
    std::string sheetName;
    UpdateTexts update;
    RecoveryTexts recovery;
    CustomIconsPageTexts customIconsPage;
    IconNumbers icons;
    TryItNumbers tryIt;
    PlanFileTexts planFile;
};

// What the page does with its record of unsaved work after a call, by the core's rule.
using UnsavedWorkSteps = editor::UnsavedWorkKeeping::Steps;

// The members as they cross.
VNK_CROSSING(editor::Place, tab, output, padPage, button, customIcon);
VNK_CROSSING(editor::Change, parts, replaced, selection, modified, file, history, revisited, place,
             insertedCustomIcon, erasedCustomIcon);
VNK_CROSSING(AnnouncedChange, change, announcement);
VNK_CROSSING(editor::Outcome, change, refusal, code);
VNK_CROSSING(editor::Selection, tab, module, outputSlot, padPage, button, customIcon);
VNK_CROSSING(editor::PresetState, name, step, chosen);
VNK_CROSSING(editor::UnitsPageState, moduleCount, moduleCountText, moduleCountName, canFewerModules,
             canMoreModules, currentLimitStep, maxCurrentLimitStep, currentLimitText,
             currentLimitName, canLowerLimit, canRaiseLimit, presets);
VNK_CROSSING(editor::OutputTileState, slot, output, caption, high, selected, loadName, fullName);
VNK_CROSSING(editor::OutputListState, field, label, helpName, entries, selected, selectedText,
             enabled);
VNK_CROSSING(editor::PlanTextField, field, label, text, placeholder);
VNK_CROSSING(editor::PlanCheck, field, label, checked);
VNK_CROSSING(editor::OutputPlanState, output, heading, fields, checks, sized, results, resultsName);
VNK_CROSSING(editor::OutputsPageState, module, moduleCount, tilesName, tiles, selectedSlot,
             selectedOutput, lists, plan);
VNK_CROSSING(editor::PadKeyState, button, name, icon, iconName, lit);
VNK_CROSSING(editor::OutputTickState, output, caption, high, ticked, fullName);
VNK_CROSSING(editor::LibraryIconState, icon, name, chosen);
VNK_CROSSING(editor::PadPageState, page, pageCount, pageKeyText, buttonsName, selectedButton, keys,
             canPreviousPage, canNextPage, pageCountMenu, pageCounts, module, moduleCount,
             outputMapCaption, ticks, libraryHeader, library, loadWarning);
VNK_CROSSING(editor::WiringListState, field, label, entries, selected);
VNK_CROSSING(editor::FeedFieldsState, feed, name, run, engineSpace);
VNK_CROSSING(editor::WiringRowState, output, feed, cells, sized);
VNK_CROSSING(editor::WiringViewState, title, lists, feeds, columns, rows, loadSum, warnings, notes,
             printText);
VNK_CROSSING(editor::CropSquareState, loaded, left, top, right, bottom, centreX, centreY, side,
             canZoomIn, canZoomOut);
VNK_CROSSING(editor::CustomIconTileState, slot, name, selected);
VNK_CROSSING(editor::CustomIconsPageState, previewSide, crop, automaticOffImage, targetIsOn,
             onImageReady, offImageReady, canAdd, canRemove, customIconCount, maxCustomIcons, tiles,
             selectedSlot);
VNK_CROSSING(editor::TryItKeyState, key, name, icon, iconName, lit, held, description);
VNK_CROSSING(editor::TryItOutputState, output, name, state, look, level, glowing, openCircuit, load,
             loadName, currentText, description);
VNK_CROSSING(editor::TryItPageState, title, page, pageCount, pageKeyText, keypadName, keys,
             keyColumns, pageUpName, pageDownName, ignition, ignitionName, ignitionText, running,
             runText, speed, speeds, speedName, speedTexts, resetText, time, clockText, clockName,
             outputsName, outputColumns, outputs, current, limit, currentText, currentName,
             currentPermille, logName, log, announcement, announcementId);
VNK_CROSSING(SaveResult, ok, code, bytes, reason);
VNK_CROSSING(CompareResult, ok, files, lines, reason);
VNK_CROSSING(DecodedRecoveryRecord, ok, fileName, keptAtMs, refusal);
VNK_CROSSING(editor::OpenedFiles, configuration, plan, refusal, refusedName);
VNK_CROSSING(PictureSize, width, height);
VNK_CROSSING(UnsavedWorkSteps, leaveBehind, clear, keepNow, keepSoon);
VNK_CROSSING(editor::SquareStep, dx, dy);
VNK_CROSSING(editor::FramedImages, on, off);
VNK_CROSSING(SheetKey, icon, outputs);
VNK_CROSSING(SheetCell, text, greyed);
VNK_CROSSING(SheetPage, pageKey, keys);
VNK_CROSSING(SheetWiring, caption, columns, rows, feedsStart, moduleBreak, warnings, notes);
VNK_CROSSING(SheetContent, heading, systemLine, padCaption, pages, outputsCaption, columns, outputs,
             rows, moduleBreak, footnote, wiring);
VNK_CROSSING(SheetView, newName, sheet, customIconCount);
VNK_CROSSING(EditorMessages, questionTitle, abandonChanges, fileMissing, loadFailed, writeFailed,
             assembleFailed, otherFailure, invalidPicture, droppedNotConfiguration,
             droppedSeveralFiles);
VNK_CROSSING(HelpHintText, title, description, milliseconds);
VNK_CROSSING(ControlNames, newDocument, load, saveAs, sheet, compare, fewerModules, moreModules,
             lowerCurrentLimit, raiseCurrentLimit, previousModule, nextModule, nextPage,
             previousPage, moduleChooser, modules, picturePreview, cropArea, previewHelp,
             loadPicture, zoomIn, zoomOut, add, remove, ok, cancel, close, print);
VNK_CROSSING(CompareTexts, title, same, differences);
VNK_CROSSING(UpdateTexts, ready, reload, saveFirst);
VNK_CROSSING(RecoveryTexts, title, restore, discard, discarded);
VNK_CROSSING(PlanFileTexts, typeName, refused, notSaved, maxBytes);
VNK_CROSSING(CustomIconsPageTexts, preview, loadPictureHint, zoomInHint, zoomOutHint, onImage,
             offImage, autoGenerateOffImage, autoGenerateOffImageHint, libraryHeader, addHint,
             removeHint, readingPicture);
VNK_CROSSING(IconNumbers, builtInCount, firstCustom, side, maxPicturePixels);
VNK_CROSSING(TryItNumbers, redrawMs, maxLoad);
VNK_CROSSING(EditorTexts, title, fileTypeName, fileExtension, messages, tabs, switchModulesHeader,
             currentLimitHeader, presetNote, currentLimitCaption, outputFunctionsHeader, helpHints,
             controls, compare, sheetName, update, recovery, customIconsPage, icons, tryIt,
             planFile);

}  // namespace vnk::web
