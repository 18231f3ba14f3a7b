// The editor's words for the browser edition, bound with embind: those that do not depend on the
// configuration, as one JSON text the page reads once. The editing itself is the session's
// (session_bindings.cpp).
#include <string>
#include <string_view>
#include <vector>

#include "crossing_wire.h"
#include "editor_texts.h"
#include "icon_editor.h"
#include "icon_editor_values.h"
#include "icon_set.h"
#include "plan_file.h"
#include "try_it.h"

namespace {

using vnk::web::EditorTexts;

std::string Word(std::string_view text) {
    return std::string(text);
}

std::vector<std::string> Words(auto const& list) {
    return {list.begin(), list.end()};
}

// Every word the editor shows that does not depend on the configuration, and the few numbers
// the page draws by; the rest comes from the session's page states.
vnk::web::Json<EditorTexts> Texts() {
    EditorTexts texts;
    texts.title = Word(vnk::kEditorTitle);
    texts.fileTypeName = Word(vnk::kFileTypeName);
    texts.fileExtension = Word(vnk::kFileExtension);
    texts.messages = {
        .questionTitle = Word(vnk::kQuestionTitle),
        .abandonChanges = Word(vnk::kAbandonChangesQuestion),
        .fileMissing = Word(vnk::kFileMissingMessage),
        .loadFailed = Word(vnk::FileErrorMessage(2, false)),
        .writeFailed = Word(vnk::FileErrorMessage(2, true)),
        .assembleFailed = Word(vnk::FileErrorMessage(3, true)),
        .otherFailure = Word(vnk::FileErrorMessage(1, false)),
        .invalidPicture = Word(vnk::kInvalidPictureMessage),
        .droppedNotConfiguration = Word(vnk::kDroppedNotConfiguration),
        .droppedSeveralFiles = Word(vnk::kDroppedSeveralFiles),
    };
    texts.tabs = Words(vnk::kTabCaptions);
    texts.switchModulesHeader = Word(vnk::kSwitchModulesHeader);
    texts.currentLimitHeader = Word(vnk::kCurrentLimitHeader);
    texts.presetNote = Word(vnk::kPresetNote);
    texts.currentLimitCaption = Word(vnk::kCurrentLimitCaption);
    texts.outputFunctionsHeader = Word(vnk::kOutputFunctionsHeader);
    for (const vnk::HelpHint& hint : vnk::kHelpHints)
        texts.helpHints.push_back(
            {Word(hint.title), Word(hint.description), vnk::HelpDisplayMilliseconds(hint)});
    texts.controls = {
        .newDocument = Word(vnk::kNewCommand),
        .load = Word(vnk::kLoadCommand),
        .saveAs = Word(vnk::kSaveAsCommand),
        .sheet = Word(vnk::kSheetCommand),
        .compare = Word(vnk::kCompareCommand),
        .fewerModules = Word(vnk::kFewerModulesName),
        .moreModules = Word(vnk::kMoreModulesName),
        .lowerCurrentLimit = Word(vnk::kLowerCurrentLimitName),
        .raiseCurrentLimit = Word(vnk::kRaiseCurrentLimitName),
        .previousModule = Word(vnk::kPreviousModuleName),
        .nextModule = Word(vnk::kNextModuleName),
        .nextPage = Word(vnk::kNextPageName),
        .previousPage = Word(vnk::kPreviousPageName),
        .moduleChooser = Word(vnk::kModuleChooserName),
        .modules = {vnk::SwitchModuleName(1), vnk::SwitchModuleName(2)},
        .picturePreview = Word(vnk::kPicturePreviewName),
        .cropArea = Word(vnk::kCropAreaRole),
        .previewHelp = Word(vnk::kPicturePreviewHelp),
        .loadPicture = Word(vnk::kLoadPictureName),
        .zoomIn = Word(vnk::kZoomInName),
        .zoomOut = Word(vnk::kZoomOutName),
        .add = Word(vnk::kAddCustomIconName),
        .remove = Word(vnk::kRemoveCustomIconName),
        .ok = Word(vnk::kOkButton),
        .cancel = Word(vnk::kCancelButton),
        .close = Word(vnk::kCloseButton),
        .print = Word(vnk::kPrintButton),
    };
    texts.compare = {Word(vnk::kCompareTitle), Word(vnk::kCompareSame),
                     Word(vnk::kCompareDifferences)};
    texts.sheetName = Word(vnk::kSheetName);
    texts.update = {Word(vnk::kNewVersionReady), Word(vnk::kReloadCommand),
                    Word(vnk::kReloadNeedsSaving)};
    texts.recovery = {Word(vnk::kRecoveryTitle), Word(vnk::kRestoreButton),
                      Word(vnk::kDiscardButton), Word(vnk::kRecoveryDiscardedMessage)};
    texts.customIconsPage = {
        .preview = Word(vnk::kPreviewCaption),
        .loadPictureHint = Word(vnk::kLoadPictureHint),
        .zoomInHint = Word(vnk::kZoomInHint),
        .zoomOutHint = Word(vnk::kZoomOutHint),
        .onImage = Word(vnk::kOnImageCaption),
        .offImage = Word(vnk::kOffImageCaption),
        .autoGenerateOffImage = Word(vnk::kAutoGenerateOffImage),
        .autoGenerateOffImageHint = Word(vnk::kAutoGenerateOffImageHint),
        .libraryHeader = Word(vnk::kCustomIconLibraryHeader),
        .addHint = Word(vnk::kAddCustomIconHint),
        .removeHint = Word(vnk::kRemoveCustomIconHint),
        .readingPicture = Word(vnk::kReadingPicture),
    };
    texts.icons = {vnk::kBuiltInIconCount, vnk::kFirstCustomIcon, vnk::IconBitmap::kSize,
                   static_cast<double>(vnk::editor::IconEditor::kMaxPixels)};
    // "Try it": how often the page redraws while the clock runs, and the largest load.
    texts.tryIt = {static_cast<double>(vnk::editor::TryIt::kRedrawMs),
                   static_cast<double>(vnk::editor::TryIt::kMaxLoad)};
    texts.planFile = {Word(vnk::kPlanFileTypeName), Word(vnk::kPlanRefusedMessage),
                      Word(vnk::kPlanNotSavedMessage),
                      static_cast<double>(vnk::wiring::kMaxPlanFileBytes)};
    return vnk::web::JsonOf(texts);
}

std::string FileErrorMessage(int code, bool saving) {
    return Word(vnk::FileErrorMessage(code, saving));
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_core) {
    VNK_FUNCTION(editorTexts, &Texts);
    VNK_FUNCTION(fileErrorMessage, &FileErrorMessage);
    VNK_FUNCTION(usablePictureSize, &vnk::web::UsablePictureSize);
}
