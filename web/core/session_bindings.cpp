// The editing session for the page: the desktop's editor, its undo history, selection and page
// states, bound with embind. Whole values cross the boundary: a command returns the change it made
// as a JSON text, a page's state is a JSON text, file bytes and pictures are Uint8Array copies.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

#include "announcements.h"
#include "editing_session.h"
#include "icon_editor_values.h"
#include "json_codec.h"
#include "script_values.h"
#include "session_json.h"

using emscripten::optional_override;
using emscripten::val;
using vnk::editor::Change;
using vnk::editor::EditingSession;
using vnk::editor::Tab;

namespace {

std::string Text(const Change& change) {
    return vnk::web::ToJson(change).dump();
}

std::string Text(const vnk::editor::Outcome& outcome) {
    return vnk::web::ToJson(outcome).dump();
}

// A change command of the session with no arguments, bound as a method that gives its change's
// JSON.
template <Change (EditingSession::*command)()>
std::string Command(EditingSession& session) {
    return Text((session.*command)());
}

// Undo or redo: its change, and what a screen reader is told of it as `announcement`.
template <Change (EditingSession::*command)(), bool redo>
std::string History(EditingSession& session) {
    const Change change = (session.*command)();
    vnk::json::Json json = vnk::web::ToJson(change);
    json["announcement"] = vnk::editor::HistoryAnnouncement(change, redo);
    return json.dump();
}

template <Change (EditingSession::*command)(int)>
std::string CommandOf(EditingSession& session, int value) {
    return Text((session.*command)(value));
}

// {ok, code, bytes} with the file's bytes, or {ok: false, code, reason}.
val Save(EditingSession& session) {
    const vnk::editor::SaveBytes saved = session.save();
    val answer = val::object();
    answer.set("ok", saved.result.ok());
    answer.set("code", saved.result.code);
    if (saved.result.ok()) {
        answer.set("bytes", vnk::web::BytesTo(saved.bytes));
    } else {
        answer.set("reason", saved.result.reason);
    }
    return answer;
}

std::string Load(EditingSession& session, const val& bytes, const std::string& name) {
    return Text(session.load(vnk::web::BytesFrom(bytes), name));
}

// A kept record restored; `downloaded`: its file was only a download's name.
std::string Restore(EditingSession& session, const val& bytes, bool downloaded) {
    return Text(session.restore(vnk::web::BytesFrom(bytes), downloaded));
}

std::string ShowTab(EditingSession& session, int tab) {
    if (tab < 0 || tab >= vnk::editor::kTabCount) return Text(Change{});
    return Text(session.showTab(static_cast<Tab>(tab)));
}

std::string ChooseOutputEntry(EditingSession& session, const std::string& field, int index) {
    vnk::editor::OutputField named;
    if (!vnk::web::OutputFieldNamed(field, named)) return Text(Change{});
    return Text(session.chooseOutputEntry(named, index));
}

// "Try it": real milliseconds until the simulator's next change while running, or null.
val TryItRealMsUntilNextChange(EditingSession& session) {
    const std::optional<vnk::editor::Millis> due = session.tryIt().realMsUntilNextChange();
    return due ? val(static_cast<double>(*due)) : val::null();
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
        .function("title", &EditingSession::title)
        .function("isModified", &EditingSession::isModified)
        .function("canUndo", &EditingSession::canUndo)
        .function("canRedo", &EditingSession::canRedo)
        .function("fileName", &EditingSession::fileName)
        .function("suggestedFileName", &EditingSession::suggestedFileName)
        .function("newDocument", &Command<&EditingSession::newDocument>)
        .function("load", &Load)
        .function("save", &Save)
        .function("markSaved",
                  optional_override([](EditingSession& session, const std::string& name) {
                      vnk::json::Json json = vnk::web::ToJson(session.markSaved(name));
                      json["announcement"] = vnk::editor::SavedAnnouncement(session.fileName());
                      return json.dump();
                  }))
        .function("markDownloaded",
                  optional_override([](EditingSession& session, const std::string& name) {
                      vnk::json::Json json = vnk::web::ToJson(session.markDownloaded(name));
                      json["announcement"] = vnk::editor::SavedAnnouncement(name);
                      return json.dump();
                  }))
        .function("fileIsDownload", &EditingSession::fileIsDownload)
        .function("restore", &Restore)
        .function("undo", &History<&EditingSession::undo, false>)
        .function("redo", &History<&EditingSession::redo, true>)
        .class_function("withExtension", &EditingSession::withExtension)
        .class_function("refusalForSize", optional_override([](double size) {
                            return EditingSession::refusalForSize(
                                size < 0 ? 0 : static_cast<std::uint64_t>(size));
                        }))
        // The whole configuration as `vnk dump` prints it.
        .function("toJson", optional_override([](const EditingSession& session) {
                      return vnk::json::ConfigurationToJson(session.configuration()).dump();
                  }))
        // The selection.
        .function("selection", optional_override([](const EditingSession& session) {
                      return ToJson(session.selection()).dump();
                  }))
        .function("showTab", &ShowTab)
        .function("showModule", &CommandOf<&EditingSession::showModule>)
        .function("turnOutputsModule", &Command<&EditingSession::turnOutputsModule>)
        .function("selectOutputTile", &CommandOf<&EditingSession::selectOutputTile>)
        .function("showPadPage", &CommandOf<&EditingSession::showPadPage>)
        .function("nextPadPage", &Command<&EditingSession::nextPadPage>)
        .function("previousPadPage", &Command<&EditingSession::previousPadPage>)
        .function("selectButton", &CommandOf<&EditingSession::selectButton>)
        .function("selectCustomIcon", &CommandOf<&EditingSession::selectCustomIcon>)
        // The edits.
        .function("fewerModules", &Command<&EditingSession::fewerModules>)
        .function("moreModules", &Command<&EditingSession::moreModules>)
        .function("lowerCurrentLimit", &Command<&EditingSession::lowerCurrentLimit>)
        .function("raiseCurrentLimit", &Command<&EditingSession::raiseCurrentLimit>)
        .function("choosePreset", &CommandOf<&EditingSession::choosePreset>)
        .function("markModified", &Command<&EditingSession::markModified>)
        .function("chooseOutputEntry", &ChooseOutputEntry)
        .function("chooseIcon", &CommandOf<&EditingSession::chooseIcon>)
        .function("setButtonDrives",
                  optional_override([](EditingSession& session, int output, bool drives) {
                      return Text(session.setButtonDrives(output, drives));
                  }))
        .function("choosePageCount", &CommandOf<&EditingSession::choosePageCount>)
        .function("addCustomIcon", optional_override([](EditingSession& session) {
                      return Text(session.addCustomIcon());
                  }))
        .function("removeCustomIcon", optional_override([](EditingSession& session) {
                      return Text(session.removeCustomIcon());
                  }))
        // The pages' states.
        .function("unitsPage", optional_override([](const EditingSession& session) {
                      return ToJson(session.unitsPage()).dump();
                  }))
        .function("outputsPage", optional_override([](const EditingSession& session) {
                      return ToJson(session.outputsPage()).dump();
                  }))
        .function("padPage", optional_override([](const EditingSession& session) {
                      return ToJson(session.padPage()).dump();
                  }))
        .function("customIconsPage", optional_override([](const EditingSession& session) {
                      return ToJson(session.customIconsPage()).dump();
                  }))
        // The custom icon editor: positions in the preview's units.
        .function("setPicture", &SetPictureFromRgba)
        .function("clearPicture", optional_override([](EditingSession& session) {
                      session.iconEditor().clearPicture();
                  }))
        .function("pressPreview", optional_override([](EditingSession& session, int x, int y) {
                      session.iconEditor().press(x, y);
                  }))
        .function("dragPreview", optional_override([](EditingSession& session, int x, int y) {
                      session.iconEditor().drag(x, y);
                  }))
        .function("releasePreview", optional_override([](EditingSession& session) {
                      session.iconEditor().release();
                  }))
        .function("wheelPreview",
                  optional_override([](EditingSession& session, int x, int y, int notches) {
                      session.iconEditor().wheel(x, y, notches);
                  }))
        // An arrow key: the step the core gives it (policy_bindings.cpp's cropSquareStep).
        .function("moveSquareBy", optional_override([](EditingSession& session, int dx, int dy) {
                      session.iconEditor().moveBy(dx, dy);
                  }))
        .function("zoomIn",
                  optional_override([](EditingSession& session) { session.iconEditor().zoomIn(); }))
        .function("zoomOut", optional_override(
                                 [](EditingSession& session) { session.iconEditor().zoomOut(); }))
        .function("pinchStart", optional_override([](EditingSession& session) {
                      session.iconEditor().pinchStart();
                  }))
        .function("pinch", optional_override([](EditingSession& session, double startDistance,
                                                double distance, int middleX, int middleY) {
                      session.iconEditor().pinch(startDistance, distance, middleX, middleY);
                  }))
        .function("setAutomaticOffImage", optional_override([](EditingSession& session, bool on) {
                      session.iconEditor().setAutomatic(on);
                  }))
        .function("setTargetOn", optional_override([](EditingSession& session, bool on) {
                      session.iconEditor().setTargetOn(on);
                  }))
        .function("editorImage", &EditorImage)
        .function("customIconImage", &CustomIconImage)
        // "Try it": the configuration running. Its page state is a JSON text; input and real
        // time are calls that change what the next page state says.
        .function("tryItPage", optional_override([](EditingSession& session) {
                      return ToJson(session.tryIt().page()).dump();
                  }))
        .function("tryItPress", optional_override([](EditingSession& session, int key) {
                      session.tryIt().press(key);
                  }))
        .function("tryItRelease", optional_override([](EditingSession& session, int key) {
                      session.tryIt().release(key);
                  }))
        .function("tryItPageUp",
                  optional_override([](EditingSession& session) { session.tryIt().pageUp(); }))
        .function("tryItPageDown",
                  optional_override([](EditingSession& session) { session.tryIt().pageDown(); }))
        .function("tryItSetIgnition", optional_override([](EditingSession& session, bool on) {
                      session.tryIt().setIgnition(on);
                  }))
        .function("tryItSetLoad",
                  optional_override([](EditingSession& session, int output, double amps) {
                      session.tryIt().setLoad(output, amps);
                  }))
        .function("tryItRun",
                  optional_override([](EditingSession& session) { session.tryIt().run(); }))
        .function("tryItPause",
                  optional_override([](EditingSession& session) { session.tryIt().pause(); }))
        .function("tryItSetSpeed", optional_override([](EditingSession& session, int speed) {
                      session.tryIt().setSpeed(speed);
                  }))
        .function("tryItReset",
                  optional_override([](EditingSession& session) { session.tryIt().reset(); }))
        .function("tryItRunning", optional_override([](EditingSession& session) {
                      return session.tryIt().running();
                  }))
        .function("tryItElapse", &TryItElapse)
        .function("tryItRealMsUntilNextChange", &TryItRealMsUntilNextChange)
        .function("tryItLoadsRecord", optional_override([](EditingSession& session) {
                      return session.tryIt().loadsRecord();
                  }))
        .function("tryItRestoreLoads",
                  optional_override([](EditingSession& session, const std::string& record) {
                      session.tryIt().restoreLoads(record);
                  }));
}
