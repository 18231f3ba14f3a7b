// The rules the page follows as the desktop does, bound under the entries of core_exports.h:
// whether a command asks first, when unsaved work is kept, the name "Try it"'s loads were kept
// under per file, the steps of the keys that move, and the icon editor's frames. The page decides
// none of them.
#include <map>
#include <optional>
#include <string>

#include "crossing_wire.h"
#include "editing_session.h"
#include "image_framing.h"
#include "key_steps.h"
#include "try_it_loads_keeping.h"
#include "unsaved_work_keeping.h"

using vnk::editor::Change;
using vnk::editor::EditingSession;
using vnk::editor::StepKey;
using vnk::editor::UnsavedWorkKeeping;

namespace {

using vnk::web::Object;
using vnk::web::OrNull;
using vnk::web::UnsavedWorkSteps;

// The page's key names, as KeyboardEvent.key gives them; any other key moves nothing.
std::optional<StepKey> StepKeyNamed(const std::string& key) {
    if (key == "ArrowLeft") return StepKey::Left;
    if (key == "ArrowRight") return StepKey::Right;
    if (key == "ArrowUp") return StepKey::Up;
    if (key == "ArrowDown") return StepKey::Down;
    if (key == "Home") return StepKey::Home;
    if (key == "End") return StepKey::End;
    return std::nullopt;
}

// The cell `key` moves the focus to, or null for keys that do not move it.
OrNull<int> GridStep(const std::string& key, int at, int count, int columns, bool flowing) {
    const std::optional<StepKey> step = StepKeyNamed(key);
    if (!step) return vnk::web::Null<int>();
    return {emscripten::val(vnk::editor::GridStep(*step, at, count, columns, flowing))};
}

// How far an arrow key moves the crop square, or null for other keys.
OrNull<vnk::editor::SquareStep> CropSquareStep(const std::string& key, bool shift) {
    const std::optional<StepKey> step = StepKeyNamed(key);
    if (!step || *step == StepKey::Home || *step == StepKey::End)
        return vnk::web::Null<vnk::editor::SquareStep>();
    return {vnk::web::ToScript(vnk::editor::CropSquareStep(*step, shift))};
}

Object<vnk::editor::FramedImages> ImagesFramed(bool automatic, bool targetIsOn) {
    return vnk::web::ObjectOf(vnk::editor::ImagesFramed(automatic, targetIsOn));
}

// The keeping of each session's unsaved work: what it remembers between calls (whether the
// document was last saved by download only) stays here, beside the session, for the page's life.
UnsavedWorkKeeping& KeepingOf(const EditingSession& session) {
    static std::map<const EditingSession*, UnsavedWorkKeeping> keepings;
    return keepings[&session];
}

Object<UnsavedWorkSteps> UnsavedWorkStarted(const EditingSession& session) {
    UnsavedWorkKeeping& keeping = KeepingOf(session);
    // A session made where an earlier one was freed starts afresh.
    keeping = UnsavedWorkKeeping();
    return vnk::web::ObjectOf(keeping.started(session));
}

// The change as the session handed it to the page: what the keeping rule reads of it.
Change ChangeFrom(const emscripten::val& change) {
    Change result;
    result.parts = change["parts"]["length"].as<unsigned>() > 0 ? vnk::editor::kAllParts : 0;
    result.replaced = change["replaced"].as<bool>();
    result.modified = change["modified"].as<bool>();
    result.file = change["file"].as<bool>();
    result.history = change["history"].as<bool>();
    return result;
}

Object<UnsavedWorkSteps> UnsavedWorkChanged(const EditingSession& session,
                                            const Object<Change>& change) {
    return vnk::web::ObjectOf(KeepingOf(session).changed(session, ChangeFrom(change.value)));
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_policies) {
    using emscripten::optional_override;
    VNK_FUNCTION(asksBeforeAbandoning, optional_override([](const EditingSession& session) {
                     return session.asksBeforeAbandoning();
                 }));
    VNK_FUNCTION(unsavedWorkDelayMs,
                 optional_override([] { return UnsavedWorkKeeping::kDelayMs; }));
    VNK_FUNCTION(unsavedWorkStarted, &UnsavedWorkStarted);
    VNK_FUNCTION(unsavedWorkChanged, &UnsavedWorkChanged);
    VNK_FUNCTION(unsavedWorkKeepsNow, optional_override([](const EditingSession& session) {
                     return KeepingOf(session).keepsNow(session);
                 }));
    VNK_FUNCTION(tryItLoadsKey, &vnk::editor::TryItLoadsKey);
    VNK_FUNCTION(gridStep, &GridStep);
    VNK_FUNCTION(cropSquareStep, &CropSquareStep);
    VNK_FUNCTION(imagesFramed, &ImagesFramed);
}
