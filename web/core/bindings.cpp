// The editor's words for the browser edition, bound with embind: those that do not depend on the
// configuration, as one JSON text the page reads once. The editing itself is the session's
// (session_bindings.cpp).
#include <emscripten/bind.h>

#include <string>
#include <string_view>

#include "editor_texts.h"
#include "icon_editor.h"
#include "icon_editor_values.h"
#include "icon_set.h"
#include "json_codec.h"
#include "try_it.h"

using vnk::json::Json;

namespace {

Json Texts(auto const& list) {
    Json array = Json::array();
    for (const auto& text : list)
        array.push_back(std::string(text));
    return array;
}

std::string Word(std::string_view text) {
    return std::string(text);
}

// Every word the editor shows that does not depend on the configuration, and the few numbers
// the page draws by; the rest comes from the session's page states.
std::string EditorTexts() {
    Json messages = {
        {"questionTitle", Word(vnk::kQuestionTitle)},
        {"abandonChanges", Word(vnk::kAbandonChangesQuestion)},
        {"fileMissing", Word(vnk::kFileMissingMessage)},
        {"loadFailed", Word(vnk::FileErrorMessage(2, false))},
        {"writeFailed", Word(vnk::FileErrorMessage(2, true))},
        {"assembleFailed", Word(vnk::FileErrorMessage(3, true))},
        {"otherFailure", Word(vnk::FileErrorMessage(1, false))},
        {"invalidPicture", Word(vnk::kInvalidPictureMessage)},
        {"droppedNotConfiguration", Word(vnk::kDroppedNotConfiguration)},
        {"droppedSeveralFiles", Word(vnk::kDroppedSeveralFiles)},
    };
    Json hints = Json::array();
    for (const vnk::HelpHint& hint : vnk::kHelpHints) {
        hints.push_back({{"title", Word(hint.title)},
                         {"description", Word(hint.description)},
                         {"milliseconds", vnk::HelpDisplayMilliseconds(hint)}});
    }
    Json controls = {
        {"newDocument", Word(vnk::kNewCommand)},
        {"load", Word(vnk::kLoadCommand)},
        {"saveAs", Word(vnk::kSaveAsCommand)},
        {"sheet", Word(vnk::kSheetCommand)},
        {"compare", Word(vnk::kCompareCommand)},
        {"fewerModules", Word(vnk::kFewerModulesName)},
        {"moreModules", Word(vnk::kMoreModulesName)},
        {"lowerCurrentLimit", Word(vnk::kLowerCurrentLimitName)},
        {"raiseCurrentLimit", Word(vnk::kRaiseCurrentLimitName)},
        {"previousModule", Word(vnk::kPreviousModuleName)},
        {"nextModule", Word(vnk::kNextModuleName)},
        {"nextPage", Word(vnk::kNextPageName)},
        {"previousPage", Word(vnk::kPreviousPageName)},
        {"moduleChooser", Word(vnk::kModuleChooserName)},
        {"modules", {vnk::SwitchModuleName(1), vnk::SwitchModuleName(2)}},
        {"picturePreview", Word(vnk::kPicturePreviewName)},
        {"cropArea", Word(vnk::kCropAreaRole)},
        {"previewHelp", Word(vnk::kPicturePreviewHelp)},
        {"loadPicture", Word(vnk::kLoadPictureName)},
        {"zoomIn", Word(vnk::kZoomInName)},
        {"zoomOut", Word(vnk::kZoomOutName)},
        {"add", Word(vnk::kAddCustomIconName)},
        {"remove", Word(vnk::kRemoveCustomIconName)},
        {"ok", Word(vnk::kOkButton)},
        {"cancel", Word(vnk::kCancelButton)},
        {"close", Word(vnk::kCloseButton)},
        {"print", Word(vnk::kPrintButton)},
    };
    Json json = {
        {"title", Word(vnk::kEditorTitle)},
        {"fileTypeName", Word(vnk::kFileTypeName)},
        {"fileExtension", Word(vnk::kFileExtension)},
        {"messages", std::move(messages)},
        {"tabs", Texts(vnk::kTabCaptions)},
        {"switchModulesHeader", Word(vnk::kSwitchModulesHeader)},
        {"currentLimitHeader", Word(vnk::kCurrentLimitHeader)},
        {"presetNote", Word(vnk::kPresetNote)},
        {"currentLimitCaption", Word(vnk::kCurrentLimitCaption)},
        {"outputFunctionsHeader", Word(vnk::kOutputFunctionsHeader)},
        {"helpHints", std::move(hints)},
        {"controls", std::move(controls)},
        {"compare",
         {{"title", Word(vnk::kCompareTitle)},
          {"same", Word(vnk::kCompareSame)},
          {"differences", Word(vnk::kCompareDifferences)}}},
        {"sheetName", Word(vnk::kSheetName)},
        {"update",
         {{"ready", Word(vnk::kNewVersionReady)},
          {"reload", Word(vnk::kReloadCommand)},
          {"saveFirst", Word(vnk::kReloadNeedsSaving)}}},
        {"recovery",
         {{"title", Word(vnk::kRecoveryTitle)},
          {"restore", Word(vnk::kRestoreButton)},
          {"discard", Word(vnk::kDiscardButton)},
          {"discarded", Word(vnk::kRecoveryDiscardedMessage)}}},
        {"customIconsPage",
         {{"preview", Word(vnk::kPreviewCaption)},
          {"loadPictureHint", Word(vnk::kLoadPictureHint)},
          {"zoomInHint", Word(vnk::kZoomInHint)},
          {"zoomOutHint", Word(vnk::kZoomOutHint)},
          {"onImage", Word(vnk::kOnImageCaption)},
          {"offImage", Word(vnk::kOffImageCaption)},
          {"autoGenerateOffImage", Word(vnk::kAutoGenerateOffImage)},
          {"autoGenerateOffImageHint", Word(vnk::kAutoGenerateOffImageHint)},
          {"libraryHeader", Word(vnk::kCustomIconLibraryHeader)},
          {"addHint", Word(vnk::kAddCustomIconHint)},
          {"removeHint", Word(vnk::kRemoveCustomIconHint)},
          {"readingPicture", Word(vnk::kReadingPicture)}}},
        {"icons",
         {{"builtInCount", vnk::kBuiltInIconCount},
          {"firstCustom", vnk::kFirstCustomIcon},
          {"side", vnk::IconBitmap::kSize},
          {"maxPicturePixels", static_cast<double>(vnk::editor::IconEditor::kMaxPixels)}}},
        // "Try it": how often the page redraws while the clock runs, and the largest load.
        {"tryIt",
         {{"redrawMs", static_cast<double>(vnk::editor::TryIt::kRedrawMs)},
          {"maxLoad", vnk::editor::TryIt::kMaxLoad}}},
    };
    return json.dump();
}

std::string FileErrorMessage(int code, bool saving) {
    return Word(vnk::FileErrorMessage(code, saving));
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_core) {
    emscripten::function("editorTexts", &EditorTexts);
    emscripten::function("fileErrorMessage", &FileErrorMessage);
    emscripten::function("usablePictureSize", &vnk::web::UsablePictureSize);
}
