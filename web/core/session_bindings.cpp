// The editing session for the page: the desktop's editor, its undo history, selection and page
// states, bound with embind under the entries of core_exports.h. Whole values cross the boundary:
// a command returns the change it made as a JSON text, a page's state is a JSON text, file bytes
// and pictures are Uint8Array copies.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "announcements.h"
#include "crossing_wire.h"
#include "editing_session.h"
#include "icon_editor_values.h"
#include "json_codec.h"

using emscripten::optional_override;
using emscripten::val;
using vnk::editor::Change;
using vnk::editor::EditingSession;
using vnk::editor::Tab;

namespace {

using vnk::web::AnnouncedChange;
using vnk::web::Bytes;
using vnk::web::Json;
using vnk::web::JsonOf;
using vnk::web::OrNull;

// A change command of the session with no arguments, bound as a method that gives its change.
template <Change (EditingSession::*command)()>
Json<Change> Command(EditingSession& session) {
    return JsonOf((session.*command)());
}

template <Change (EditingSession::*command)(int)>
Json<Change> CommandOf(EditingSession& session, int value) {
    return JsonOf((session.*command)(value));
}

// Undo or redo: its change, and what a screen reader is told of it.
template <Change (EditingSession::*command)(), bool redo>
Json<AnnouncedChange> History(EditingSession& session) {
    const Change change = (session.*command)();
    return JsonOf(AnnouncedChange{change, vnk::editor::HistoryAnnouncement(change, redo)});
}

vnk::web::Object<vnk::web::SaveResult> Save(EditingSession& session) {
    const vnk::editor::SaveBytes saved = session.save();
    vnk::web::SaveResult answer{saved.result.ok(), saved.result.code, {}, {}};
    if (saved.result.ok()) {
        answer.bytes = saved.bytes;
    } else {
        answer.reason = saved.result.reason;
    }
    return vnk::web::ObjectOf(answer);
}

Json<vnk::editor::Outcome> Load(EditingSession& session, const Bytes& bytes,
                                const std::string& name) {
    return JsonOf(session.load(vnk::web::BytesFrom(bytes.value), name));
}

// A kept record restored; `downloaded`: its file was only a download's name.
Json<vnk::editor::Outcome> Restore(EditingSession& session, const Bytes& bytes, bool downloaded) {
    return JsonOf(session.restore(vnk::web::BytesFrom(bytes.value), downloaded));
}

Json<Change> ShowTab(EditingSession& session, int tab) {
    if (tab < 0 || tab >= vnk::editor::kTabCount) return JsonOf(Change{});
    return JsonOf(session.showTab(static_cast<Tab>(tab)));
}

// The lists' names, in the order of OutputField, as OutputListState::field gives them.
constexpr std::array<std::string_view, vnk::editor::kOutputFieldCount> kOutputFieldNames = {
    "powerState", "function", "priority", "openCircuitTest", "timeout", "memorisedState"};

Json<Change> ChooseOutputEntry(EditingSession& session, const std::string& field, int index) {
    for (std::size_t i = 0; i < kOutputFieldNames.size(); ++i) {
        if (kOutputFieldNames[i] == field)
            return JsonOf(
                session.chooseOutputEntry(static_cast<vnk::editor::OutputField>(i), index));
    }
    return JsonOf(Change{});
}

// "Try it": real milliseconds until the simulator's next change while running, or null.
OrNull<double> TryItRealMsUntilNextChange(EditingSession& session) {
    const std::optional<vnk::editor::Millis> due = session.tryIt().realMsUntilNextChange();
    return due ? vnk::web::OrNullOf(static_cast<double>(*due)) : vnk::web::Null<double>();
}

void TryItElapse(EditingSession& session, double realMs) {
    if (realMs > 0) session.tryIt().elapse(static_cast<vnk::editor::Millis>(realMs));
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_session) {
    using namespace vnk::web;
    emscripten::class_<EditingSession>("EditingSession")
        .constructor<>()
        // The document.
        .VNK_METHOD(title, &EditingSession::title)
        .VNK_METHOD(isModified, &EditingSession::isModified)
        .VNK_METHOD(canUndo, &EditingSession::canUndo)
        .VNK_METHOD(canRedo, &EditingSession::canRedo)
        .VNK_METHOD(fileName, &EditingSession::fileName)
        .VNK_METHOD(suggestedFileName, &EditingSession::suggestedFileName)
        .VNK_METHOD(newDocument, &Command<&EditingSession::newDocument>)
        .VNK_METHOD(load, &Load)
        .VNK_METHOD(save, &Save)
        .VNK_METHOD(
            markSaved, optional_override([](EditingSession& session, const std::string& name) {
                const Change change = session.markSaved(name);
                return JsonOf(
                    AnnouncedChange{change, vnk::editor::SavedAnnouncement(session.fileName())});
            }))
        .VNK_METHOD(
            markDownloaded, optional_override([](EditingSession& session, const std::string& name) {
                const Change change = session.markDownloaded(name);
                return JsonOf(AnnouncedChange{change, vnk::editor::SavedAnnouncement(name)});
            }))
        .VNK_METHOD(fileIsDownload, &EditingSession::fileIsDownload)
        .VNK_METHOD(restore, &Restore)
        .VNK_METHOD(undo, &History<&EditingSession::undo, false>)
        .VNK_METHOD(redo, &History<&EditingSession::redo, true>)
        .VNK_CLASS_FUNCTION(withExtension, &EditingSession::withExtension)
        .VNK_CLASS_FUNCTION(refusalForSize, optional_override([](double size) {
                                return EditingSession::refusalForSize(
                                    size < 0 ? 0 : static_cast<std::uint64_t>(size));
                            }))
        // The whole configuration as `vnk dump` prints it.
        .VNK_METHOD(toJson, optional_override([](const EditingSession& session) {
                        return vnk::json::ConfigurationToJson(session.configuration()).dump();
                    }))
        // The selection.
        .VNK_METHOD(selection, optional_override([](const EditingSession& session) {
                        return JsonOf(session.selection());
                    }))
        .VNK_METHOD(showTab, &ShowTab)
        .VNK_METHOD(showModule, &CommandOf<&EditingSession::showModule>)
        .VNK_METHOD(turnOutputsModule, &Command<&EditingSession::turnOutputsModule>)
        .VNK_METHOD(selectOutputTile, &CommandOf<&EditingSession::selectOutputTile>)
        .VNK_METHOD(showPadPage, &CommandOf<&EditingSession::showPadPage>)
        .VNK_METHOD(nextPadPage, &Command<&EditingSession::nextPadPage>)
        .VNK_METHOD(previousPadPage, &Command<&EditingSession::previousPadPage>)
        .VNK_METHOD(selectButton, &CommandOf<&EditingSession::selectButton>)
        .VNK_METHOD(selectCustomIcon, &CommandOf<&EditingSession::selectCustomIcon>)
        // The edits.
        .VNK_METHOD(fewerModules, &Command<&EditingSession::fewerModules>)
        .VNK_METHOD(moreModules, &Command<&EditingSession::moreModules>)
        .VNK_METHOD(lowerCurrentLimit, &Command<&EditingSession::lowerCurrentLimit>)
        .VNK_METHOD(raiseCurrentLimit, &Command<&EditingSession::raiseCurrentLimit>)
        .VNK_METHOD(choosePreset, &CommandOf<&EditingSession::choosePreset>)
        .VNK_METHOD(markModified, &Command<&EditingSession::markModified>)
        .VNK_METHOD(chooseOutputEntry, &ChooseOutputEntry)
        .VNK_METHOD(chooseIcon, &CommandOf<&EditingSession::chooseIcon>)
        .VNK_METHOD(setButtonDrives,
                    optional_override([](EditingSession& session, int output, bool drives) {
                        return JsonOf(session.setButtonDrives(output, drives));
                    }))
        .VNK_METHOD(choosePageCount, &CommandOf<&EditingSession::choosePageCount>)
        .VNK_METHOD(addCustomIcon, optional_override([](EditingSession& session) {
                        return JsonOf(session.addCustomIcon());
                    }))
        .VNK_METHOD(removeCustomIcon, optional_override([](EditingSession& session) {
                        return JsonOf(session.removeCustomIcon());
                    }))
        // The pages' states.
        .VNK_METHOD(unitsPage, optional_override([](const EditingSession& session) {
                        return JsonOf(session.unitsPage());
                    }))
        .VNK_METHOD(outputsPage, optional_override([](const EditingSession& session) {
                        return JsonOf(session.outputsPage());
                    }))
        .VNK_METHOD(padPage, optional_override([](const EditingSession& session) {
                        return JsonOf(session.padPage());
                    }))
        .VNK_METHOD(customIconsPage, optional_override([](const EditingSession& session) {
                        return JsonOf(session.customIconsPage());
                    }))
        // The wiring plan.
        .VNK_METHOD(wiringView, optional_override([](const EditingSession& session) {
                        return JsonOf(session.wiringView());
                    }))
        .VNK_METHOD(setOutputPlanText,
                    optional_override([](EditingSession& session, int output,
                                         const std::string& field, const std::string& typed) {
                        return JsonOf(session.setOutputPlanText(output, field, typed));
                    }))
        .VNK_METHOD(setOutputPlanCheck,
                    optional_override([](EditingSession& session, int output,
                                         const std::string& field, bool checked) {
                        return JsonOf(session.setOutputPlanCheck(output, field, checked));
                    }))
        .VNK_METHOD(setFeedRunText, optional_override([](EditingSession& session, int feed,
                                                         const std::string& typed) {
                        return JsonOf(session.setFeedRunText(feed, typed));
                    }))
        .VNK_METHOD(setFeedEngineSpace,
                    optional_override([](EditingSession& session, int feed, bool engineSpace) {
                        return JsonOf(session.setFeedEngineSpace(feed, engineSpace));
                    }))
        .VNK_METHOD(chooseWiringEntry, optional_override([](EditingSession& session,
                                                            const std::string& field, int index) {
                        return JsonOf(session.chooseWiringEntry(field, index));
                    }))
        .VNK_METHOD(startUnitForLocale,
                    optional_override([](EditingSession& session, const std::string& locale) {
                        session.setDefaultLengthUnit(vnk::wiring::DefaultLengthUnit(locale));
                    }))
        // The custom icon editor: positions in the preview's units.
        .VNK_METHOD(setPicture, &SetPictureFromRgba)
        .VNK_METHOD(clearPicture, optional_override([](EditingSession& session) {
                        session.iconEditor().clearPicture();
                    }))
        .VNK_METHOD(pressPreview, optional_override([](EditingSession& session, int x, int y) {
                        session.iconEditor().press(x, y);
                    }))
        .VNK_METHOD(dragPreview, optional_override([](EditingSession& session, int x, int y) {
                        session.iconEditor().drag(x, y);
                    }))
        .VNK_METHOD(releasePreview, optional_override([](EditingSession& session) {
                        session.iconEditor().release();
                    }))
        .VNK_METHOD(wheelPreview,
                    optional_override([](EditingSession& session, int x, int y, int notches) {
                        session.iconEditor().wheel(x, y, notches);
                    }))
        // An arrow key: the step the core gives it (cropSquareStep).
        .VNK_METHOD(moveSquareBy, optional_override([](EditingSession& session, int dx, int dy) {
                        session.iconEditor().moveBy(dx, dy);
                    }))
        .VNK_METHOD(zoomIn, optional_override(
                                [](EditingSession& session) { session.iconEditor().zoomIn(); }))
        .VNK_METHOD(zoomOut, optional_override(
                                 [](EditingSession& session) { session.iconEditor().zoomOut(); }))
        .VNK_METHOD(pinchStart, optional_override([](EditingSession& session) {
                        session.iconEditor().pinchStart();
                    }))
        .VNK_METHOD(pinch, optional_override([](EditingSession& session, double startDistance,
                                                double distance, int middleX, int middleY) {
                        session.iconEditor().pinch(startDistance, distance, middleX, middleY);
                    }))
        .VNK_METHOD(setAutomaticOffImage, optional_override([](EditingSession& session, bool on) {
                        session.iconEditor().setAutomatic(on);
                    }))
        .VNK_METHOD(setTargetOn, optional_override([](EditingSession& session, bool on) {
                        session.iconEditor().setTargetOn(on);
                    }))
        .VNK_METHOD(editorImage, &EditorImage)
        .VNK_METHOD(customIconImage, &CustomIconImage)
        // "Try it": the configuration running. Its page state is a JSON text; input and real
        // time are calls that change what the next page state says.
        .VNK_METHOD(tryItPage, optional_override([](EditingSession& session) {
                        return JsonOf(session.tryIt().page());
                    }))
        .VNK_METHOD(tryItPress, optional_override([](EditingSession& session, int key) {
                        session.tryIt().press(key);
                    }))
        .VNK_METHOD(tryItRelease, optional_override([](EditingSession& session, int key) {
                        session.tryIt().release(key);
                    }))
        .VNK_METHOD(tryItPageUp,
                    optional_override([](EditingSession& session) { session.tryIt().pageUp(); }))
        .VNK_METHOD(tryItPageDown,
                    optional_override([](EditingSession& session) { session.tryIt().pageDown(); }))
        .VNK_METHOD(tryItSetIgnition, optional_override([](EditingSession& session, bool on) {
                        session.tryIt().setIgnition(on);
                    }))
        .VNK_METHOD(tryItSetLoad,
                    optional_override([](EditingSession& session, int output, double amps) {
                        session.tryIt().setLoad(output, amps);
                    }))
        .VNK_METHOD(tryItRun,
                    optional_override([](EditingSession& session) { session.tryIt().run(); }))
        .VNK_METHOD(tryItPause,
                    optional_override([](EditingSession& session) { session.tryIt().pause(); }))
        .VNK_METHOD(tryItSetSpeed, optional_override([](EditingSession& session, int speed) {
                        session.tryIt().setSpeed(speed);
                    }))
        .VNK_METHOD(tryItReset,
                    optional_override([](EditingSession& session) { session.tryIt().reset(); }))
        .VNK_METHOD(tryItRunning, optional_override([](EditingSession& session) {
                        return session.tryIt().running();
                    }))
        .VNK_METHOD(tryItElapse, &TryItElapse)
        .VNK_METHOD(tryItRealMsUntilNextChange, &TryItRealMsUntilNextChange)
        .VNK_METHOD(tryItLoadsRecord, optional_override([](EditingSession& session) {
                        return session.tryIt().loadsRecord();
                    }))
        .VNK_METHOD(tryItRestoreLoads,
                    optional_override([](EditingSession& session, const std::string& record) {
                        session.tryIt().restoreLoads(record);
                    }));
}
