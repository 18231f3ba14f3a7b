#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vnk {

// The editor's own words besides the settings' names: its title, the document commands'
// messages, the "?" explanations and the captions of its pages. Both editors (the desktop
// window and the browser edition) take them from here, so they cannot drift apart.

inline constexpr std::string_view kEditorTitle = "Varnok Tavix Configurator";
inline constexpr std::string_view kFileTypeName = "Varnok Corvane Configuration (*.vnk)";
inline constexpr std::string_view kFileExtension = ".vnk";

inline constexpr std::string_view kQuestionTitle = "Warning!";
inline constexpr std::string_view kAbandonChangesQuestion = "Abandon changes aready made?";
inline constexpr std::string_view kFileMissingMessage = "File doesn't exist?!";
// Before a save replaces a file: "NAME.vnk already exists.\nDo you want to replace it?".
inline constexpr std::string_view kReplaceFileTitle = "Confirm Save As";
inline constexpr std::string_view kReplaceFileQuestionEnd =
    " already exists.\nDo you want to replace it?";
// Files dropped on the browser edition's page that it does not open.
inline constexpr std::string_view kDroppedNotConfiguration =
    "Only a configuration file (*.vnk) can be opened.";
inline constexpr std::string_view kDroppedSeveralFiles =
    "Drop one configuration file at a time, with its wiring plan (NAME.wiring.json) if it has one.";
// The same for files chosen in the page's file chooser.
inline constexpr std::string_view kChosenSeveralFiles =
    "Choose one configuration file, with its wiring plan (NAME.wiring.json) if it has one.";

// The wiring plan kept beside a configuration as NAME.wiring.json.
inline constexpr std::string_view kPlanFileTypeName = "Wiring plan (*.wiring.json)";
// A plan file beside the configuration that was not read; the reason follows under it.
inline constexpr std::string_view kPlanRefusedMessage =
    "The wiring plan could not be read. The configuration is open without it:";
// A plan that could not be written where the face writes it itself (the browser's download or
// file): the save does not count, so the plan stays in the unsaved changes.
inline constexpr std::string_view kPlanNotSavedMessage =
    "The wiring plan could not be saved. It stays with the unsaved changes:";
// Why a save does not write over the plan file that was refused when the file was opened.
std::string PlanNotOverwrittenReason(std::string_view planFileName);
// Why a save is reported failed after the plan's file was replaced and the configuration's not.
std::string PlanSavedConfigurationNotReason(std::string_view reason);

// The message a failed load or save shows for the file code's result code.
std::string_view FileErrorMessage(int code, bool saving);

inline constexpr std::array<std::string_view, 5> kTabCaptions = {
    "Corvane Units", "Outputs", "15 Button Pad Controller", "Custom Icons", "Try it"};

// The "Corvane Units" page.
inline constexpr std::string_view kSwitchModulesHeader = "NUMBER OF SWITCH MODULES";
inline constexpr std::string_view kCurrentLimitHeader = "TYPE OF VEHICLE - CURRENT LIMIT";
inline constexpr std::string_view kPresetNote =
    "Stock vehical electrical-current recommendation. Manually adjust if needed.";
inline constexpr std::string_view kCurrentLimitCaption = "Electrical-Current Limit";

// The document commands' buttons.
inline constexpr std::string_view kNewCommand = "NEW";
inline constexpr std::string_view kLoadCommand = "LOAD";
inline constexpr std::string_view kSaveAsCommand = "SAVE AS";
inline constexpr std::string_view kSheetCommand = "SHEET";
inline constexpr std::string_view kCompareCommand = "Compare\u2026";

// What a screen reader calls the page's picture buttons and numbers.
inline constexpr std::string_view kFewerModulesName = "Fewer switch modules";
inline constexpr std::string_view kMoreModulesName = "More switch modules";
inline constexpr std::string_view kLowerCurrentLimitName = "Lower the current limit";
inline constexpr std::string_view kRaiseCurrentLimitName = "Raise the current limit";
// "Switch modules: 2", and "Current limit: 80A" for the limit's text.
std::string ModuleCountName(int modules);
std::string CurrentLimitName(std::string_view limitText);

// The vehicle presets of the current limit, by the step each sets.
struct VehiclePreset {
    std::string_view name;
    int step;
};
inline constexpr std::array<VehiclePreset, 3> kVehiclePresets = {
    {{"UTV", 0}, {"Boat", 2}, {"On-Road", 4}}};

// The Outputs page's arrows beside the tiles.
inline constexpr std::string_view kPreviousModuleName = "Previous switch module";
inline constexpr std::string_view kNextModuleName = "Next switch module";

// The Outputs page: its panel and the labels of its six lists, in the order shown.
inline constexpr std::string_view kOutputFunctionsHeader = "OUTPUT FUNCTIONS";
inline constexpr std::array<std::string_view, 6> kOutputListLabels = {
    "Power State", "Function", "Priority", "Open Circuit Test", "Timeout", "Memorised state"};

// The explanation a "?" beside one of the six lists gives.
struct HelpHint {
    std::string_view title;
    std::string_view description;  // every line ends in "\r\n", the last one too
};
inline constexpr std::array<HelpHint, 6> kHelpHints = {{
    {"Power State", "Sets when the output\r\nis allowed to be on.\r\n"},
    {"Function",
     "Sets how the output will\r\noperate when the controlling\r\nbutton is pressed.\r\n"},
    {"Priority",
     "Sets the priority of the output.\r\nLow priority outputs are turned\r\noff first if the "
     "system current\r\nlevel is exceeded\r\n"},
    {"Open Circuit Test",
     "Disable the Open Circuit Test,\r\nfor loads such as LEDs,\r\nto avoid open "
     "circuit\r\nwarnings on the controller\r\n"},
    {"Timeout",
     "Amount of time after a\r\nlatched output is turned\r\non before it automatically\r\nturns "
     "off.\r\n"},
    {"Memorised State",
     "Used to allow the state of\r\na latched output to be\r\nretained when the ignition\r\nis "
     "turned off.\r\n"},
}};

// How long an explanation stays: 65 ms for every character, line ends included.
int HelpDisplayMilliseconds(const HelpHint& hint);
// What a screen reader calls the "?" beside a list: "What is Function?".
std::string HelpButtonName(std::string_view listLabel);

// The "15 Button Pad Controller" page.
inline constexpr std::string_view kIconLibraryHeader = "ICON LIBRARY";
inline constexpr std::string_view kButtonPagesMenu = "\u2116 Button Pages";
inline constexpr std::string_view kOutputMapCaption = "Outputs driven by the selected button";
// The page key's label: "Page 2 of 5", page from 1.
std::string PageKeyLabel(int page, int pageCount);
// The library's name for the custom icon at `slot`: "Custom icon 1" for slot 0.
std::string CustomIconTileName(int slot);

// The page keys, and the output map's module chooser with its two buttons (module from 1).
inline constexpr std::string_view kNextPageName = "Next page";
inline constexpr std::string_view kPreviousPageName = "Previous page";
inline constexpr std::string_view kModuleChooserName = "Switch module";
std::string SwitchModuleName(int module);

// What a screen reader calls the tiles of a module (module from 1), the keypad's buttons of a
// page (page from 1) and one button of it (button from 1).
std::string OutputTilesName(int module);
std::string PadButtonsName(int page);
std::string PadButtonName(int button);

// The "Custom Icons" page.
inline constexpr std::string_view kPreviewCaption = "Preview";
inline constexpr std::string_view kPicturePreviewName = "Picture preview";
inline constexpr std::string_view kCropAreaRole = "crop area";
inline constexpr std::string_view kPicturePreviewHelp =
    "Drag or use the arrow keys to move the square; Zoom in and Zoom out, the wheel or two "
    "fingers change its size.";
inline constexpr std::string_view kLoadPictureName = "Load picture";
inline constexpr std::string_view kZoomInName = "Zoom in";
inline constexpr std::string_view kZoomOutName = "Zoom out";
inline constexpr std::string_view kAddCustomIconName = "Add";
inline constexpr std::string_view kRemoveCustomIconName = "Remove";
inline constexpr std::string_view kLoadPictureHint = "Load a new image into the preview window";
inline constexpr std::string_view kZoomInHint = "Zoom in - alternative to mouse scroll up";
inline constexpr std::string_view kZoomOutHint = "Zoom out - alternative to mouse scroll down";
inline constexpr std::string_view kOnImageCaption = "On Image";
inline constexpr std::string_view kOffImageCaption = "Off Image";
inline constexpr std::string_view kAutoGenerateOffImage = "Auto Generate Off Image?";
inline constexpr std::string_view kAutoGenerateOffImageHint =
    "Untick to allow the On and Off images to be selected individually";
inline constexpr std::string_view kCustomIconLibraryHeader = "CUSTOM ICON LIBRARY";
inline constexpr std::string_view kAddCustomIconHint =
    "Add the image from the preview as a custom icon.";
inline constexpr std::string_view kRemoveCustomIconHint =
    "Remove the currently selected icon from the custom icons.";
inline constexpr std::string_view kCustomIconLimitMessage =
    "There is a limit of 60 custom images - please remove an existing one before adding new ones";
inline constexpr std::string_view kInvalidPictureMessage =
    "The file selected is invalid or not supported";
// Said while a chosen picture is read and decoded.
inline constexpr std::string_view kReadingPicture = "Reading the picture\u2026";
// Why a custom icon that a button shows cannot be removed; page and button from 1.
std::string IconInUseMessage(int page, int button);

// Unsaved changes kept against a crash, offered back at the next start.
inline constexpr std::string_view kRecoveryTitle = "Unsaved changes";
inline constexpr std::string_view kRestoreButton = "Restore";
inline constexpr std::string_view kDiscardButton = "Discard";
// "Restore the unsaved changes to NAME.vnk from 14:02?"; an empty name is a new document's.
std::string RecoveryQuestion(std::string_view fileName, int hour, int minute);
// Kept changes that cannot be read are set aside, never deleted: the message, and under it the
// file they now lie in and why they could not be read.
inline constexpr std::string_view kRecoverySetAsideMessage =
    "Unsaved changes kept from an earlier session could not be read. They were set aside:";
std::string RecoverySetAsideReason(std::string_view keptAs, std::string_view why);
// Why a record could not be restored.
std::string RecoveryRefusal(std::string_view why);
// The browser edition. A document saved by download names no file in the title (the browser
// may have renamed the download or not kept it): it is the downloaded configuration.
inline constexpr std::string_view kDownloadedDocumentName = "Downloaded configuration";
// Its record is offered as what it is: "Restore the downloaded configuration as it was at 14:02?"
std::string RecoveryQuestionAfterDownload(int hour, int minute);
// The browser has no folder to set a record aside in: one that cannot be read is discarded, and
// the user told why under this message.
inline constexpr std::string_view kRecoveryDiscardedMessage =
    "Unsaved changes kept from an earlier session could not be read and were discarded:";

// The message boxes' buttons, the installer's sheet and Compare.
inline constexpr std::string_view kOkButton = "OK";
inline constexpr std::string_view kCancelButton = "Cancel";
inline constexpr std::string_view kCloseButton = "Close";
inline constexpr std::string_view kPrintButton = "Print";
inline constexpr std::string_view kSheetName = "Installer's sheet";
inline constexpr std::string_view kCompareTitle = "Compare";
inline constexpr std::string_view kCompareSame = "The two configurations are the same.";
inline constexpr std::string_view kCompareDifferences = "Differences";
// Which file is A and which B; a new document is "the open configuration".
std::string CompareFilesLine(std::string_view a, std::string_view b);

// The browser edition's notice that a new version of the site is ready and waits to be let in,
// its button, and why the button does not reload a page with unsaved changes.
inline constexpr std::string_view kNewVersionReady = "A new version is ready";
inline constexpr std::string_view kReloadCommand = "Reload";
inline constexpr std::string_view kReloadNeedsSaving =
    "Save the changes first: reloading the page now would lose them.";

}  // namespace vnk
