#include "session_runner.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "editor_texts.h"
#include "key_steps.h"
#include "picture_decoder.h"
#include "square_keys.h"

namespace vnk::scenarios {

namespace {

using editor::EditingSession;
using editor::OutputField;
using editor::Tab;

// A step the table asks for that the session cannot do as written.
struct StepProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string TabCaption(Tab tab) {
    return std::string(kTabCaptions[static_cast<int>(tab)]);
}

Tab TabNamed(const std::string& caption) {
    for (int i = 0; i < editor::kTabCount; ++i)
        if (kTabCaptions[i] == caption) return static_cast<Tab>(i);
    throw StepProblem("no tab is called \"" + caption + "\"");
}

void NeedTab(const EditingSession& session, Tab tab) {
    if (session.selection().tab != tab)
        throw StepProblem("the step is on the " + TabCaption(tab) + " tab, and " +
                          TabCaption(session.selection().tab) + " is shown");
}

// The session has no keyboard focus. The runner keeps the cell of a grid (the output tiles, the
// pad's keys, Try it's keypad) that a face's focus is on after a click on it, so that the arrow
// keys, Home, End, Space and Enter can be done on the session; after any other step the runner
// does not know where the focus is, and those keys are refused.
struct GridFocus {
    enum class Grid { None, Tiles, PadKeys, TryKeys };
    Grid grid = Grid::None;
    int cell = 0;
};

// The grids' columns as both faces lay them out.
constexpr int kTileColumns = 4;
constexpr int kPadColumns = 4;

// The core's step for a key's name in the table, or none for a key that does not move the focus.
std::optional<editor::StepKey> StepKeyNamed(const std::string& key) {
    if (key == "Left") return editor::StepKey::Left;
    if (key == "Right") return editor::StepKey::Right;
    if (key == "Up") return editor::StepKey::Up;
    if (key == "Down") return editor::StepKey::Down;
    if (key == "Home") return editor::StepKey::Home;
    if (key == "End") return editor::StepKey::End;
    return std::nullopt;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw StepProblem("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool EndsWith(std::string text, const std::string& end) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int ListIndex(const EditingSession& session, const std::string& label) {
    const auto lists = session.outputsPage().lists;
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i].label == label) return static_cast<int>(i);
    throw StepProblem("no list is labelled \"" + label + "\"");
}

void ChooseInList(EditingSession& session, const Action& action) {
    NeedTab(session, Tab::Outputs);
    const int list = ListIndex(session, action.name);
    const editor::OutputListState state = session.outputsPage().lists[list];
    if (!state.enabled) throw StepProblem("the " + action.name + " list is disabled");
    const int count = static_cast<int>(state.entries.size());
    int index = state.selected;
    if (action.verb == Verb::ListChoose) {
        index = -1;
        for (int i = 0; i < count; ++i)
            if (state.entries[i] == action.entry) index = i;
        if (index < 0) throw StepProblem("the " + action.name + " list has no " + action.entry);
    } else if (action.verb == Verb::ListNext) {
        // The Down key stops at the last entry; from none it takes the first.
        if (index + 1 >= count) return;
        ++index;
    } else {
        if (index <= 0) return;
        --index;
    }
    session.chooseOutputEntry(static_cast<OutputField>(list), index);
}

void SetTick(EditingSession& session, const Action& action) {
    NeedTab(session, Tab::Pad);
    for (const editor::OutputTickState& tick : session.padPage().ticks) {
        if (tick.caption != action.name) continue;
        const bool tick_ = action.verb == Verb::Tick;
        if (tick.ticked == tick_)
            throw StepProblem("the box " + action.name + " is " + (tick_ ? "" : "not ") +
                              "ticked already");
        session.setButtonDrives(tick.output, tick_);
        return;
    }
    throw StepProblem("the output map has no box " + action.name);
}

void MakeCustomIcon(EditingSession& session, const Action& action,
                    const std::filesystem::path& sourceDir, StepResult& result) {
    NeedTab(session, Tab::CustomIcons);
    const std::vector<std::uint8_t> bytes = ReadFile(sourceDir / action.name);
    DecodedPicture picture;
    try {
        picture = EndsWith(action.name, ".png") ? DecodePng(bytes) : DecodeJpegPhoto(bytes);
    } catch (const PictureDecodeError&) {
        result.observed.set("message", std::string(kInvalidPictureMessage));
        return;
    }
    editor::IconEditor& icons = session.iconEditor();
    if (!icons.setPicture(std::move(picture))) {
        result.observed.set("message", std::string(kInvalidPictureMessage));
        return;
    }
    const SquareKeys keys = KeysForSquare(action);
    for (int i = 0; i < keys.zoomIns; ++i)
        icons.zoomIn();
    for (int i = 0; i > keys.zoomIns; --i)
        icons.zoomOut();
    const auto move = [&](int distance, bool across) {
        const int sign = distance < 0 ? -1 : 1;
        for (int tens = std::abs(distance) / 10; tens > 0; --tens)
            across ? icons.moveBy(sign * editor::IconEditor::kShiftKeyStep, 0)
                   : icons.moveBy(0, sign * editor::IconEditor::kShiftKeyStep);
        for (int ones = std::abs(distance) % 10; ones > 0; --ones)
            across ? icons.moveBy(sign * editor::IconEditor::kKeyStep, 0)
                   : icons.moveBy(0, sign * editor::IconEditor::kKeyStep);
    };
    move(keys.right, true);
    move(keys.down, false);
    if (!icons.automatic()) icons.setAutomatic(true);
    const editor::Outcome outcome = session.addCustomIcon();
    if (!outcome.refusal.empty()) result.observed.set("message", outcome.refusal);
}

// A field of the selected output's wiring by its label: text typed (or emptied) and Enter.
void TypeIntoPlan(EditingSession& session, const Action& action, StepResult& result) {
    NeedTab(session, Tab::Outputs);
    const editor::OutputPlanState plan = session.outputsPage().plan;
    for (const editor::PlanTextField& field : plan.fields) {
        if (field.label != action.name) continue;
        const std::string typed = action.verb == Verb::Type ? action.entry : std::string();
        const editor::Outcome outcome = session.setOutputPlanText(plan.output, field.field, typed);
        if (!outcome.refusal.empty()) result.observed.set("refused", outcome.refusal);
        return;
    }
    throw StepProblem("the output's wiring has no field " + action.name);
}

void CheckInPlan(EditingSession& session, const Action& action) {
    NeedTab(session, Tab::Outputs);
    const editor::OutputPlanState plan = session.outputsPage().plan;
    for (const editor::PlanCheck& check : plan.checks) {
        if (check.label != action.name) continue;
        const bool checked = action.verb == Verb::Check;
        if (check.checked == checked)
            throw StepProblem("the box " + action.name + " is " + (checked ? "" : "not ") +
                              "checked already");
        session.setOutputPlanCheck(plan.output, check.field, checked);
        return;
    }
    throw StepProblem("the output's wiring has no box " + action.name);
}

void Save(EditingSession& session, const std::filesystem::path& path, StepResult& result) {
    const editor::SaveBytes bytes = session.save();
    if (bytes.result.code != 0) {
        result.observed.set("message", std::string(FileErrorMessage(bytes.result.code, true)));
        if (!bytes.result.reason.empty()) result.observed.set("reason", bytes.result.reason);
        return;
    }
    if (const std::optional<std::string> plan = session.planTextToSave())
        result.savedPlan = std::vector<std::uint8_t>(plan->begin(), plan->end());
    session.markSaved(path.string());
    result.saved = bytes.bytes;
    result.observed.set("saved name", path.filename().string());
}

int TryKey(EditingSession& session, const Action& action) {
    NeedTab(session, Tab::TryIt);
    const int count = static_cast<int>(session.tryIt().page().keys.size());
    if (action.number < 1 || action.number > count)
        throw StepProblem("the keypad has no key " + std::to_string(action.number));
    return action.number;
}

bool Held(EditingSession& session, int key) {
    return session.tryIt().page().keys[key - 1].held;
}

void PressTryKey(EditingSession& session, int key, bool letGo) {
    if (Held(session, key)) throw StepProblem("key " + std::to_string(key) + " is held already");
    session.tryIt().press(key);
    if (letGo) session.tryIt().release(key);
}

// A key pressed where the focus is.
void PressKey(EditingSession& session, const std::string& key, GridFocus& focus) {
    using Grid = GridFocus::Grid;
    // Tab and Shift+Tab only move the focus, which the session does not have.
    if (key == "Tab" || key == "Shift+Tab") {
        focus.grid = Grid::None;
        return;
    }
    if (key == "Page Up" || key == "Page Down") {
        const bool up = key == "Page Up";
        const Tab tab = session.selection().tab;
        if (tab == Tab::Pad) {
            up ? session.nextPadPage() : session.previousPadPage();
        } else if (tab == Tab::TryIt) {
            up ? session.tryIt().pageUp() : session.tryIt().pageDown();
        } else {
            throw StepProblem("the runners do not say what " + key + " does on the " +
                              TabCaption(tab) + " tab");
        }
        // The page's keys are drawn anew; where the focus goes is the face's.
        focus.grid = Grid::None;
        return;
    }
    const std::optional<editor::StepKey> step = StepKeyNamed(key);
    const bool moves = step.has_value();
    if (!moves && key != "Space" && key != "Enter") throw StepProblem("no key is called " + key);
    if (focus.grid == Grid::None)
        throw StepProblem(key +
                          " where the focus is not on a tile or a key of a keypad: click one "
                          "first");
    int count = 0;
    int columns = 1;
    if (focus.grid == Grid::Tiles) {
        NeedTab(session, Tab::Outputs);
        count = static_cast<int>(session.outputsPage().tiles.size());
        columns = kTileColumns;
    } else if (focus.grid == Grid::PadKeys) {
        NeedTab(session, Tab::Pad);
        count = static_cast<int>(session.padPage().keys.size());
        columns = kPadColumns;
    } else {
        NeedTab(session, Tab::TryIt);
        const editor::TryItPageState tryIt = session.tryIt().page();
        count = static_cast<int>(tryIt.keys.size());
        columns = tryIt.keyColumns;
    }
    if (moves) {
        focus.cell = editor::GridStep(*step, focus.cell, count, columns, false);
        return;
    }
    // Space and Enter: the cell is clicked, or the key of the keypad pressed and let go.
    if (focus.grid == Grid::Tiles)
        session.selectOutputTile(session.outputsPage().tiles[focus.cell].slot);
    else if (focus.grid == Grid::PadKeys)
        session.selectButton(focus.cell);
    else
        PressTryKey(session, focus.cell + 1, true);
}

void Do(EditingSession& session, const Action& action, const std::filesystem::path& sourceDir,
        const std::filesystem::path& saveDir, StepResult& result, GridFocus& focus) {
    using Grid = GridFocus::Grid;
    // Where the focus is after the step: on the cell clicked, where it was after a key or the
    // clock, else not known.
    const GridFocus before = focus;
    focus.grid = Grid::None;
    switch (action.verb) {
        case Verb::Tab:
            session.showTab(TabNamed(action.name));
            return;
        case Verb::Tile: {
            NeedTab(session, Tab::Outputs);
            const auto tiles = session.outputsPage().tiles;
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                if (tiles[i].caption != action.name) continue;
                session.selectOutputTile(tiles[i].slot);
                focus = {Grid::Tiles, static_cast<int>(i)};
                return;
            }
            throw StepProblem("no tile " + action.name + " is shown");
        }
        case Verb::NextModule:
        case Verb::PreviousModule:
            NeedTab(session, Tab::Outputs);
            // With two modules both arrows show the other one.
            session.turnOutputsModule();
            return;
        case Verb::ListNext:
        case Verb::ListPrevious:
        case Verb::ListChoose:
            ChooseInList(session, action);
            return;
        case Verb::Undo:
            session.undo();
            return;
        case Verb::Redo:
            session.redo();
            return;
        case Verb::Key:
            focus = before;
            PressKey(session, action.name, focus);
            return;
        case Verb::PadButton:
            NeedTab(session, Tab::Pad);
            if (action.number < 1 ||
                action.number > static_cast<int>(session.padPage().keys.size()))
                throw StepProblem("the pad has no button " + std::to_string(action.number));
            session.selectButton(action.number - 1);
            focus = {Grid::PadKeys, action.number - 1};
            return;
        case Verb::NextPage:
            NeedTab(session, Tab::Pad);
            session.nextPadPage();
            return;
        case Verb::PreviousPage:
            NeedTab(session, Tab::Pad);
            session.previousPadPage();
            return;
        case Verb::Pages:
            NeedTab(session, Tab::Pad);
            session.choosePageCount(action.number);
            return;
        case Verb::Icon: {
            NeedTab(session, Tab::Pad);
            for (const editor::LibraryIconState& icon : session.padPage().library) {
                if (icon.name != action.name) continue;
                session.chooseIcon(icon.icon);
                return;
            }
            throw StepProblem("the icon library has no " + action.name);
        }
        case Verb::Tick:
        case Verb::Untick:
            SetTick(session, action);
            return;
        case Verb::Preset: {
            NeedTab(session, Tab::Units);
            const auto presets = session.unitsPage().presets;
            for (std::size_t i = 0; i < presets.size(); ++i) {
                if (presets[i].name != action.name) continue;
                session.choosePreset(static_cast<int>(i));
                return;
            }
            throw StepProblem("no preset is called " + action.name);
        }
        case Verb::MoreModules:
            NeedTab(session, Tab::Units);
            session.moreModules();
            return;
        case Verb::FewerModules:
            NeedTab(session, Tab::Units);
            session.fewerModules();
            return;
        case Verb::LowerLimit:
            NeedTab(session, Tab::Units);
            session.lowerCurrentLimit();
            return;
        case Verb::RaiseLimit:
            NeedTab(session, Tab::Units);
            session.raiseCurrentLimit();
            return;
        case Verb::CustomIcon:
            MakeCustomIcon(session, action, sourceDir, result);
            return;
        case Verb::SelectCustomIcon:
            NeedTab(session, Tab::CustomIcons);
            session.selectCustomIcon(action.number - 1);
            return;
        case Verb::RemoveCustomIcon: {
            NeedTab(session, Tab::CustomIcons);
            session.selectCustomIcon(action.number - 1);
            const editor::Outcome outcome = session.removeCustomIcon();
            if (!outcome.refusal.empty()) result.observed.set("message", outcome.refusal);
            return;
        }
        case Verb::New:
            NeedTab(session, Tab::Units);
            result.observed.set("asked", session.asksBeforeAbandoning());
            session.newDocument();
            return;
        case Verb::Load: {
            NeedTab(session, Tab::Units);
            result.observed.set("asked", session.asksBeforeAbandoning());
            const std::filesystem::path path = sourceDir / action.name;
            const editor::Outcome outcome = session.load(ReadFile(path), path.string());
            if (!outcome.refusal.empty()) {
                result.observed.set("message", std::string(FileErrorMessage(outcome.code, false)));
                result.observed.set("reason", outcome.refusal);
            }
            return;
        }
        case Verb::Save:
            // A new document's save dialog suggests a name in one face and none in the other.
            if (session.filePath().empty())
                throw StepProblem(
                    "the document has no file yet: the table writes \"save as NAME\"");
            Save(session, session.filePath(), result);
            return;
        case Verb::SaveAs:
            NeedTab(session, Tab::Units);
            Save(session, saveDir / EditingSession::withExtension(action.name), result);
            return;
        case Verb::RunClock:
        case Verb::PauseClock: {
            NeedTab(session, Tab::TryIt);
            const bool run = action.verb == Verb::RunClock;
            if (session.tryIt().running() == run)
                throw StepProblem(std::string("the clock is ") + (run ? "running" : "paused") +
                                  " already");
            run ? session.tryIt().run() : session.tryIt().pause();
            return;
        }
        case Verb::TryPress:
        case Verb::TryHold: {
            const int key = TryKey(session, action);
            PressTryKey(session, key, action.verb == Verb::TryPress);
            focus = {Grid::TryKeys, key - 1};
            return;
        }
        case Verb::TryRelease: {
            const int key = TryKey(session, action);
            if (!Held(session, key))
                throw StepProblem("key " + std::to_string(key) + " is not held");
            session.tryIt().release(key);
            focus = {Grid::TryKeys, key - 1};
            return;
        }
        case Verb::TimePasses:
            // The desktop's clock stands still while another tab is shown.
            NeedTab(session, Tab::TryIt);
            session.tryIt().elapse(action.number);
            focus = before;
            return;
        case Verb::Type:
        case Verb::Clear:
            TypeIntoPlan(session, action, result);
            return;
        case Verb::Check:
        case Verb::Uncheck:
            CheckInPlan(session, action);
            return;
        case Verb::Ignition: {
            NeedTab(session, Tab::TryIt);
            const bool on = action.name == "on";
            if (session.tryIt().page().ignition == on)
                throw StepProblem("the ignition is " + action.name + " already");
            session.tryIt().setIgnition(on);
            return;
        }
    }
}

}  // namespace

Observation ObserveSession(EditingSession& session) {
    Observation seen;
    seen.set("title", session.title());
    seen.set("modified", session.isModified());
    seen.set("undo", session.canUndo());
    seen.set("redo", session.canRedo());
    const Tab tab = session.selection().tab;
    seen.set("tab", TabCaption(tab));
    if (tab == Tab::Units) {
        const editor::UnitsPageState units = session.unitsPage();
        seen.set("modules", units.moduleCountText);
        seen.set("current limit", units.currentLimitText);
        std::vector<std::string> chosen;
        for (const editor::PresetState& preset : units.presets)
            if (preset.chosen) chosen.push_back(preset.name);
        seen.set("preset", NameList(chosen));
    } else if (tab == Tab::Outputs) {
        const editor::OutputsPageState outputs = session.outputsPage();
        std::vector<std::string> selected, names;
        for (const editor::OutputTileState& tile : outputs.tiles)
            if (tile.selected) {
                selected.push_back(tile.caption);
                names.push_back(tile.fullName);
            }
        seen.set("tile", NameList(selected));
        seen.set("tile name", NameList(names));
        for (const editor::OutputListState& list : outputs.lists) {
            seen.set("list " + list.label, list.selected < 0 ? "none" : list.selectedText);
            seen.set("list " + list.label + " enabled", list.enabled);
        }
        for (const editor::PlanTextField& field : outputs.plan.fields)
            seen.set("field " + field.label, field.text.empty() ? "none" : field.text);
        for (const editor::PlanCheck& check : outputs.plan.checks)
            seen.set("box " + check.label, check.checked);
        seen.set("wire and fuse", LogLines(outputs.plan.results));
    } else if (tab == Tab::Pad) {
        const editor::PadPageState pad = session.padPage();
        seen.set("page key", pad.pageKeyText);
        std::vector<std::string> lit, icons, ticks;
        for (const editor::PadKeyState& key : pad.keys) {
            if (!key.lit) continue;
            lit.push_back(key.name);
            icons.push_back(key.iconName);
        }
        seen.set("lit", NameList(lit));
        seen.set("key icon", NameList(icons));
        for (const editor::OutputTickState& tick : pad.ticks)
            if (tick.ticked) ticks.push_back(tick.caption);
        seen.set("ticks", NameList(ticks));
        seen.set("load warning", pad.loadWarning.empty() ? "none" : pad.loadWarning);
    } else if (tab == Tab::TryIt) {
        const editor::TryItPageState tryIt = session.tryIt().page();
        seen.set("page key", tryIt.pageKeyText);
        std::vector<std::string> lit, held;
        for (const editor::TryItKeyState& key : tryIt.keys) {
            if (key.lit) lit.push_back(key.name);
            if (key.held) held.push_back(key.name);
        }
        seen.set("lit", NameList(lit));
        seen.set("held", NameList(held));
        std::vector<std::pair<std::string, std::string>> outputs;
        for (const editor::TryItOutputState& output : tryIt.outputs)
            outputs.emplace_back(output.name, output.state);
        seen.set("outputs on", OutputsOn(outputs));
        seen.set("outputs listed", OutputsListed(outputs));
        seen.set("ignition", tryIt.ignition);
        seen.set("clock", tryIt.clockText);
        seen.set("clock button", tryIt.runText);
        seen.set("total current", tryIt.currentText);
        seen.set("log", LogLines(tryIt.log));
    } else {
        const editor::CustomIconsPageState icons = session.customIconsPage();
        seen.set("custom icons", std::to_string(icons.customIconCount));
        std::vector<std::string> selected;
        for (const editor::CustomIconTileState& tile : icons.tiles)
            if (tile.selected) selected.push_back(tile.name);
        seen.set("selected custom icon", NameList(selected));
    }
    return seen;
}

std::vector<StepResult> RunOnSession(const Scenario& scenario,
                                     const std::filesystem::path& sourceDir,
                                     const std::filesystem::path& saveDir) {
    EditingSession session;
    GridFocus focus;
    std::vector<StepResult> results(1);
    results[0].observed = ObserveSession(session);
    for (const Step& step : scenario.steps) {
        StepResult result;
        try {
            for (int i = 0; i < step.repeat; ++i)
                Do(session, step.action, sourceDir, saveDir, result, focus);
        } catch (const StepProblem& problem) {
            result.problem = problem.what();
        }
        // The step's own notes (a message, a question) come after what every step shows.
        Observation seen = ObserveSession(session);
        for (const auto& [field, value] : result.observed.fields())
            seen.set(field, value);
        result.observed = std::move(seen);
        const bool stop = !result.problem.empty();
        results.push_back(std::move(result));
        if (stop) break;
    }
    return results;
}

}  // namespace vnk::scenarios
