#pragma once

// Everything the core's module exports to the page, with the types the page sees: one list, from
// which web/boundary writes the page's interface of the module, and against which each binding
// is checked as it is registered (crossing_wire.h). An entry is X(name, Result(Parameters)); the
// parameters' names are the page's too.
#include <string>

#include "crossing_types.h"

namespace vnk::web {

// The forms a value takes across the boundary, beside numbers, booleans and words:
template <typename T>
struct Json;  // a JSON text of a T, read by the page with fromJson
template <typename T>
struct Object;  // a script object with T's members
template <typename T>
struct OrNull;   // a T, or null
struct Bytes;    // a Uint8Array
struct Pixels;   // RGBA from a canvas: a Uint8Array or Uint8ClampedArray
struct Session;  // an EditingSession of the module

// Change commands give their change; undo, redo and saves also what is announced; loads and
// the commands that can be refused their outcome.
#define VNK_SESSION_METHODS(X)                                                                    \
    X(title, std::string())                                                                       \
    X(isModified, bool())                                                                         \
    X(canUndo, bool())                                                                            \
    X(canRedo, bool())                                                                            \
    X(fileName, std::string())                                                                    \
    X(suggestedFileName, std::string())                                                           \
    X(newDocument, Json<editor::Change>())                                                        \
    X(load, Json<editor::Outcome>(Bytes bytes, std::string name))                                 \
    X(save, Object<SaveResult>())                                                                 \
    X(markSaved, Json<AnnouncedChange>(std::string name))                                         \
    X(markDownloaded, Json<AnnouncedChange>(std::string name))                                    \
    X(fileIsDownload, bool())                                                                     \
    X(restore, Json<editor::Outcome>(Bytes bytes, bool downloaded))                               \
    X(undo, Json<AnnouncedChange>())                                                              \
    X(redo, Json<AnnouncedChange>())                                                              \
    X(toJson, std::string())                                                                      \
    X(selection, Json<editor::Selection>())                                                       \
    X(showTab, Json<editor::Change>(editor::Tab tab))                                             \
    X(showModule, Json<editor::Change>(int module))                                               \
    X(turnOutputsModule, Json<editor::Change>())                                                  \
    X(selectOutputTile, Json<editor::Change>(int slot))                                           \
    X(showPadPage, Json<editor::Change>(int page))                                                \
    X(nextPadPage, Json<editor::Change>())                                                        \
    X(previousPadPage, Json<editor::Change>())                                                    \
    X(selectButton, Json<editor::Change>(int button))                                             \
    X(selectCustomIcon, Json<editor::Change>(int slot))                                           \
    X(fewerModules, Json<editor::Change>())                                                       \
    X(moreModules, Json<editor::Change>())                                                        \
    X(lowerCurrentLimit, Json<editor::Change>())                                                  \
    X(raiseCurrentLimit, Json<editor::Change>())                                                  \
    X(choosePreset, Json<editor::Change>(int index))                                              \
    X(markModified, Json<editor::Change>())                                                       \
    X(chooseOutputEntry, Json<editor::Change>(std::string field, int index))                      \
    X(chooseIcon, Json<editor::Change>(int icon))                                                 \
    X(setButtonDrives, Json<editor::Change>(int output, bool drives))                             \
    X(choosePageCount, Json<editor::Change>(int pages))                                           \
    X(addCustomIcon, Json<editor::Outcome>())                                                     \
    X(removeCustomIcon, Json<editor::Outcome>())                                                  \
    X(unitsPage, Json<editor::UnitsPageState>())                                                  \
    X(outputsPage, Json<editor::OutputsPageState>())                                              \
    X(padPage, Json<editor::PadPageState>())                                                      \
    X(customIconsPage, Json<editor::CustomIconsPageState>())                                      \
    X(wiringView, Json<editor::WiringViewState>())                                                \
    X(setOutputPlanText, Json<editor::Outcome>(int output, std::string field, std::string typed)) \
    X(setOutputPlanCheck, Json<editor::Change>(int output, std::string field, bool checked))      \
    X(setFeedRunText, Json<editor::Outcome>(int feed, std::string typed))                         \
    X(setFeedEngineSpace, Json<editor::Change>(int feed, bool engineSpace))                       \
    X(chooseWiringEntry, Json<editor::Outcome>(std::string field, int index))                     \
    X(startUnitForLocale, void(std::string locale))                                               \
    X(setPicture, bool(Pixels rgba, int width, int height))                                       \
    X(clearPicture, void())                                                                       \
    X(pressPreview, void(int x, int y))                                                           \
    X(dragPreview, void(int x, int y))                                                            \
    X(releasePreview, void())                                                                     \
    X(wheelPreview, void(int x, int y, int notches))                                              \
    X(moveSquareBy, void(int dx, int dy))                                                         \
    X(zoomIn, void())                                                                             \
    X(zoomOut, void())                                                                            \
    X(pinchStart, void())                                                                         \
    X(pinch, void(double startDistance, double distance, int middleX, int middleY))               \
    X(setAutomaticOffImage, void(bool automatic))                                                 \
    X(setTargetOn, void(bool on))                                                                 \
    X(editorImage, Bytes(bool on))                                                                \
    X(customIconImage, OrNull<Bytes>(int slot, bool on))                                          \
    X(tryItPage, Json<editor::TryItPageState>())                                                  \
    X(tryItPress, void(int key))                                                                  \
    X(tryItRelease, void(int key))                                                                \
    X(tryItPageUp, void())                                                                        \
    X(tryItPageDown, void())                                                                      \
    X(tryItSetIgnition, void(bool on))                                                            \
    X(tryItSetLoad, void(int output, double amps))                                                \
    X(tryItRun, void())                                                                           \
    X(tryItPause, void())                                                                         \
    X(tryItSetSpeed, void(int speed))                                                             \
    X(tryItReset, void())                                                                         \
    X(tryItRunning, bool())                                                                       \
    X(tryItElapse, void(double realMs))                                                           \
    X(tryItRealMsUntilNextChange, OrNull<double>())                                               \
    X(tryItLoadsRecord, std::string())                                                            \
    X(tryItRestoreLoads, void(std::string record))

// The session's class functions.
#define VNK_SESSION_CLASS_FUNCTIONS(X)              \
    X(withExtension, std::string(std::string name)) \
    X(refusalForSize, std::string(double size))

// The module's functions.
#define VNK_MODULE_FUNCTIONS(X)                                                                   \
    X(editorTexts, Json<EditorTexts>())                                                           \
    X(fileErrorMessage, std::string(int code, bool saving))                                       \
    X(warmUp, bool(int step))                                                                     \
    X(usablePictureSize, Object<PictureSize>(int width, int height, Bytes app1))                  \
    X(sheetContent, Json<SheetView>(Session session))                                             \
    X(compareWithFile, Object<CompareResult>(Session session, Bytes bytes, std::string name))     \
    X(encodeRecoveryRecord, OrNull<Bytes>(Session session, double nowMs))                         \
    X(decodeRecoveryRecord, Object<DecodedRecoveryRecord>(Bytes bytes))                           \
    X(recoveryQuestion, std::string(std::string fileName, bool downloaded, int hour, int minute)) \
    VNK_POLICY_FUNCTIONS(X)                                                                       \
    VNK_PLAN_FILE_FUNCTIONS(X)

// The wiring plan's file, which the page reads and writes beside the configuration's
// (plan_file_bindings.cpp). `names` is a JSON list of the names of files given together.
#define VNK_PLAN_FILE_FUNCTIONS(X)                                                         \
    X(openedFiles, Object<editor::OpenedFiles>(std::string names, bool dropped))           \
    X(planFileName, std::string(std::string configurationName))                            \
    X(takePlanFile, Json<editor::Outcome>(Session session, std::string name, Bytes bytes)) \
    X(planRefusal, std::string(Session session))                                           \
    X(planTextToSave, OrNull<std::string>(Session session))

// The rules both faces follow, decided by the core (policy_bindings.cpp).
#define VNK_POLICY_FUNCTIONS(X)                                                             \
    X(asksBeforeAbandoning, bool(Session session))                                          \
    X(unsavedWorkDelayMs, int())                                                            \
    X(unsavedWorkStarted, Object<UnsavedWorkSteps>(Session session))                        \
    X(unsavedWorkChanged,                                                                   \
      Object<UnsavedWorkSteps>(Session session, Object<editor::Change> change))             \
    X(unsavedWorkKeepsNow, bool(Session session))                                           \
    X(tryItLoadsKey, std::string(Session session))                                          \
    X(runWithKeptLoads, void(Session session, std::string kept))                            \
    X(tryItLoadsToKeep, OrNull<std::string>(Session session))                               \
    X(gridStep, OrNull<int>(std::string key, int at, int count, int columns, bool flowing)) \
    X(cropSquareStep, OrNull<editor::SquareStep>(std::string key, bool shift))              \
    X(imagesFramed, Object<editor::FramedImages>(bool automatic, bool targetIsOn))

// Each entry's declared type, by its name, for the checks at registration.
#define VNK_DECLARE_EXPORT(name, ...) using name = __VA_ARGS__;
namespace exports {
namespace session {
VNK_SESSION_METHODS(VNK_DECLARE_EXPORT)
}
namespace session_class {
VNK_SESSION_CLASS_FUNCTIONS(VNK_DECLARE_EXPORT)
}
namespace functions {
VNK_MODULE_FUNCTIONS(VNK_DECLARE_EXPORT)
}
}  // namespace exports
#undef VNK_DECLARE_EXPORT

}  // namespace vnk::web
