// The rules the page follows as the desktop does, bound with embind: whether a command asks
// first, when unsaved work is kept, the loads "Try it" keeps per file, the steps of the keys that
// move, and the icon editor's frames. The page decides none of them itself.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>

#include "editing_session.h"
#include "image_framing.h"
#include "key_steps.h"
#include "try_it_loads_keeping.h"
#include "unsaved_work_keeping.h"

using emscripten::optional_override;
using emscripten::val;
using vnk::editor::Change;
using vnk::editor::EditingSession;
using vnk::editor::StepKey;
using vnk::editor::UnsavedWorkKeeping;

namespace {

// The page's key names, as KeyboardEvent.key gives them; anything else moves nothing.
std::optional<StepKey> StepKeyNamed(const std::string& key) {
    if (key == "ArrowLeft") return StepKey::Left;
    if (key == "ArrowRight") return StepKey::Right;
    if (key == "ArrowUp") return StepKey::Up;
    if (key == "ArrowDown") return StepKey::Down;
    if (key == "Home") return StepKey::Home;
    if (key == "End") return StepKey::End;
    return std::nullopt;
}

// The cell `key` moves the focus to, or null for keys that do not move.
val GridStep(const std::string& key, int at, int count, int columns, bool flowing) {
    const std::optional<StepKey> step = StepKeyNamed(key);
    if (!step) return val::null();
    return val(vnk::editor::GridStep(*step, at, count, columns, flowing));
}

// {dx, dy} for an arrow key, or null for other keys.
val CropSquareStep(const std::string& key, bool shift) {
    const std::optional<StepKey> step = StepKeyNamed(key);
    if (!step || *step == StepKey::Home || *step == StepKey::End) return val::null();
    const vnk::editor::SquareStep square = vnk::editor::CropSquareStep(*step, shift);
    val result = val::object();
    result.set("dx", square.dx);
    result.set("dy", square.dy);
    return result;
}

val ImagesFramed(bool automatic, bool targetIsOn) {
    const vnk::editor::FramedImages framed = vnk::editor::ImagesFramed(automatic, targetIsOn);
    val result = val::object();
    result.set("on", framed.on);
    result.set("off", framed.off);
    return result;
}

val TryItLoadsToKeep(EditingSession& session) {
    const std::optional<std::string> record = vnk::editor::TryItLoadsToKeep(session);
    return record ? val(*record) : val::null();
}

// The page's change as the session reported it: only what the keeping rule reads.
Change ChangeOf(const val& change) {
    Change result;
    result.parts = change["parts"]["length"].as<unsigned>() > 0 ? vnk::editor::kAllParts : 0;
    result.replaced = change["replaced"].as<bool>();
    result.modified = change["modified"].as<bool>();
    result.file = change["file"].as<bool>();
    result.history = change["history"].as<bool>();
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_policies) {
    emscripten::function("asksBeforeAbandoning",
                         optional_override([](const EditingSession& session) {
                             return session.asksBeforeAbandoning();
                         }));

    emscripten::value_object<UnsavedWorkKeeping::Steps>("UnsavedWorkSteps")
        .field("leaveBehind", &UnsavedWorkKeeping::Steps::leaveBehind)
        .field("clear", &UnsavedWorkKeeping::Steps::clear)
        .field("keepNow", &UnsavedWorkKeeping::Steps::keepNow)
        .field("keepSoon", &UnsavedWorkKeeping::Steps::keepSoon);
    emscripten::class_<UnsavedWorkKeeping>("UnsavedWorkKeeping")
        .constructor<>()
        .class_function("delayMs", optional_override([] { return UnsavedWorkKeeping::kDelayMs; }))
        .function("started", &UnsavedWorkKeeping::started)
        .function("changed",
                  optional_override(
                      [](UnsavedWorkKeeping& keeping, const EditingSession& session,
                         const val& change) { return keeping.changed(session, ChangeOf(change)); }))
        .function("keepsNow", &UnsavedWorkKeeping::keepsNow);

    emscripten::function("tryItLoadsKey", &vnk::editor::TryItLoadsKey);
    emscripten::function("runWithKeptLoads", &vnk::editor::RunWithKeptLoads);
    emscripten::function("tryItLoadsToKeep", &TryItLoadsToKeep);

    emscripten::function("gridStep", &GridStep);
    emscripten::function("cropSquareStep", &CropSquareStep);
    emscripten::function("imagesFramed", &ImagesFramed);
}
