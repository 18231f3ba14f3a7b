#include "editing_session.h"

#include <algorithm>

#include "custom_icon_collection.h"
#include "editor_texts.h"
#include "plan_file.h"
#include "wiring_texts.h"

namespace vnk::editor {

namespace {

constexpr int kNoMerge = -1;
// One key per output and setting.
int MergeKey(int output, OutputField field) {
    return output * 8 + static_cast<int>(field);
}

}  // namespace

EditingSession::EditingSession() {
    configuration_.ResetToDefaults();
    tryIt_.nameOutputsFrom(plan_);
}

std::string EditingSession::fileName() const {
    const std::size_t slash = filePath_.find_last_of("/\\");
    return slash == std::string::npos ? filePath_ : filePath_.substr(slash + 1);
}

bool EditingSession::isModified() const {
    return marked_ || !history_.atSavedPoint();
}

bool EditingSession::asksBeforeAbandoning() const {
    return isModified();
}

std::string EditingSession::title() const {
    const std::string mark = isModified() ? "*" : "";
    if (filePath_.empty()) return std::string(kEditorTitle) + mark;
    const std::string name = fileIsDownload_ ? std::string(kDownloadedDocumentName) : fileName();
    return name + mark + " \u2013 " + std::string(kEditorTitle);
}

std::string EditingSession::titleWithMarkPlace() const {
    if (filePath_.empty()) return std::string(kEditorTitle) + "[*]";
    const std::string name = fileIsDownload_ ? std::string(kDownloadedDocumentName) : fileName();
    return name + "[*] \u2013 " + std::string(kEditorTitle);
}

Change EditingSession::modifiedAfter(bool wasModified, Change change) const {
    if (isModified() != wasModified) change.modified = true;
    return change;
}

// Document commands.

Change EditingSession::startAfresh(bool wasModified) {
    configuration_.ClampCurrentLimit();
    history_.clear();
    plan_ = freshPlan();
    planRefusal_.clear();
    refusedPlanPath_.clear();
    planFileThere_ = false;
    tryIt_.reset();
    // The previous document's loads go with its plan; a plan read with the file sets its own.
    restartTryItLoads();
    marked_ = false;
    Change change;
    change.parts = kAllParts;
    change.replaced = true;
    change.history = true;
    change.selection = true;
    // The output tile stays; the pad and the collection start at their beginnings.
    selection_.tab = Tab::Units;
    selection_.padPage = 0;
    selection_.button = 0;
    selection_.customIcon = -1;
    keepSelectionValid(change);
    return modifiedAfter(wasModified, change);
}

Change EditingSession::newDocument() {
    const bool wasModified = isModified();
    configuration_.ResetToDefaults();
    Change change;
    change.file = !filePath_.empty();
    filePath_.clear();
    fileIsDownload_ = false;
    change |= startAfresh(wasModified);
    return change;
}

Change EditingSession::adopt(SystemConfiguration loaded, const std::string& path) {
    const bool wasModified = isModified();
    configuration_ = std::move(loaded);
    Change change;
    change.file = path != filePath_ || fileIsDownload_;
    filePath_ = path;
    fileIsDownload_ = false;
    change |= startAfresh(wasModified);
    return change;
}

std::string EditingSession::refusalForSize(std::uint64_t size) {
    return size > kMaxFileBytes ? TooLargeReason(size) : std::string();
}

Outcome EditingSession::load(std::span<const std::uint8_t> bytes, const std::string& path) {
    if (std::string refusal = refusalForSize(bytes.size()); !refusal.empty())
        return {{}, refusal, 2};
    SystemConfiguration loaded;
    loaded.ResetToDefaults();
    const FileResult result = ReadConfiguration(loaded, bytes);
    if (!result.ok())
        return {{}, result.reason.empty() ? "not a configuration" : result.reason, result.code};
    return {adopt(std::move(loaded), path), {}, 0};
}

Outcome EditingSession::loadFile(const std::string& path) {
    SystemConfiguration loaded;
    loaded.ResetToDefaults();
    const FileResult result = LoadFromFile(loaded, std::filesystem::path(path));
    if (!result.ok())
        return {{}, result.reason.empty() ? "not a configuration" : result.reason, result.code};
    Change change = adopt(std::move(loaded), path);
    readPlanBeside(path);
    return {change, {}, 0};
}

SaveBytes EditingSession::save() {
    SaveBytes saved;
    saved.result = AssembleConfiguration(configuration_, saved.bytes);
    savingPoint_ = history_.point();
    return saved;
}

Change EditingSession::markSaved(const std::string& path) {
    const bool wasModified = isModified();
    Change change;
    history_.markSaved(savingPoint_);
    marked_ = false;
    // The face wrote the plan file with the configuration, when a save writes one.
    if (planTextToSave()) planFileThere_ = true;
    if (path != filePath_ || fileIsDownload_) {
        filePath_ = path;
        fileIsDownload_ = false;
        change.file = true;
    }
    return modifiedAfter(wasModified, change);
}

Change EditingSession::markDownloaded(const std::string& name) {
    Change change = markSaved(name);
    if (!filePath_.empty()) {
        fileIsDownload_ = true;
        change.file = true;
    }
    return change;
}

Outcome EditingSession::saveFile(const std::string& path) {
    const FileResult result = saveWithPlan(path);
    if (!result.ok()) return {{}, result.reason, result.code};
    savingPoint_ = history_.point();
    return {markSaved(path), {}, 0};
}

std::optional<RecoveryRecord> EditingSession::recoveryRecord(std::int64_t nowMs) const {
    RecoveryRecord record;
    if (!AssembleConfiguration(configuration_, record.configuration).ok()) return std::nullopt;
    record.filePath = filePath_;
    record.keptAtMs = nowMs;
    if (plan_ != freshPlan()) record.planText = wiring::PlanText(plan_);
    record.planRefusal = planRefusal_;
    record.planFileThere = planFileThere_;
    return record;
}

Outcome EditingSession::restore(const RecoveryRecord& record, bool downloaded) {
    SystemConfiguration kept;
    kept.ResetToDefaults();
    const FileResult read = ReadConfiguration(kept, record.configuration);
    if (!read.ok())
        return {{}, RecoveryRefusal(read.reason.empty() ? "not a configuration" : read.reason), 2};
    wiring::WiringPlan plan = freshPlan();
    if (!record.planText.empty())
        if (std::string refusal = wiring::ParsePlan(record.planText, plan); !refusal.empty())
            return {{}, RecoveryRefusal("its wiring plan cannot be read: " + refusal), 2};
    Change change = adopt(std::move(kept), record.filePath);
    fileIsDownload_ = downloaded && !filePath_.empty();
    if (fileIsDownload_) change.file = true;
    plan_ = std::move(plan);
    planRefusal_ = record.planRefusal;
    // The refused file is still the one beside the document's file: a save leaves it alone.
    if (!planRefusal_.empty() && !filePath_.empty())
        refusedPlanPath_ = wiring::PlanPathFor(filePath_).string();
    planFileThere_ = record.planFileThere;
    restartTryItLoads();
    change |= markModified();
    return {change, {}, 0};
}

Outcome EditingSession::restore(std::span<const std::uint8_t> encoded, bool downloaded) {
    DecodedRecoveryRecord decoded = DecodeRecoveryRecord(encoded);
    if (!decoded.ok()) return {{}, RecoveryRefusal(decoded.refusal), 2};
    return restore(decoded.record, downloaded);
}

std::string EditingSession::suggestedFileName() const {
    return filePath_.empty() ? "configuration" + std::string(kFileExtension)
                             : withExtension(fileName());
}

std::string EditingSession::withExtension(const std::string& name) {
    // Added unless the name's last component ends in exactly ".vnk", case included.
    const std::size_t slash = name.find_last_of('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = last.find_last_of('.');
    const std::string extension = dot == std::string::npos ? std::string() : last.substr(dot);
    return extension == kFileExtension ? name : name + std::string(kFileExtension);
}

// Undo and redo.

Change EditingSession::apply(const EditHistory::Applied& applied) {
    if (!applied.step) return {};
    const Step& step = *applied.step;
    Change change;
    if (step.icon) {
        ButtonPadSettings& pad = configuration_.buttonPadSettings;
        // The pictures go back in before the settings that may name them.
        if (step.icon->added == applied.forward) {
            InsertCustomIcon(pad, step.icon->slot, step.icon->on, step.icon->off);
            change.insertedCustomIcon = step.icon->slot;
        } else {
            EraseCustomIcon(pad, step.icon->slot);
            change.erasedCustomIcon = step.icon->slot;
        }
    }
    if (change.insertedCustomIcon >= 0) followInsertedIcon(change.insertedCustomIcon, change);
    if (change.erasedCustomIcon >= 0) followErasedIcon(change.erasedCustomIcon, change);
    (applied.forward ? step.after : step.before).PutInto(configuration_);
    tryIt_.follow();
    if (step.plan) {
        plan_ = applied.forward ? step.plan->after : step.plan->before;
        followPlanLoads(applied.forward ? step.plan->before : step.plan->after);
    }
    change.parts = step.parts;
    change.history = true;
    keepSelectionValid(change);
    change |= revisit(step.place);
    return change;
}

Change EditingSession::revisit(const Place& place) {
    Change change;
    change.revisited = true;
    change.place = place;
    const Selection before = selection_;
    selection_.tab = place.tab;
    if (place.output >= 0) {
        const int module = ModuleOfOutput(place.output);
        if (module == 0 || configuration_.systemSettings.twoModules == 1)
            selection_.module = module;
        // A tick on the pad names an output, but the Outputs page keeps its own tile.
        if (place.tab == Tab::Outputs) selection_.outputSlot = SlotOfOutput(place.output);
    }
    if (place.padPage >= 0 && place.padPage < configuration_.buttonPadSettings.pageCount) {
        selection_.padPage = place.padPage;
        if (place.button >= 0) selection_.button = place.button;
    }
    change.selection = selection_ != before;
    return change;
}

Change EditingSession::undo() {
    const bool wasModified = isModified();
    return modifiedAfter(wasModified, apply(history_.undo()));
}

Change EditingSession::redo() {
    const bool wasModified = isModified();
    return modifiedAfter(wasModified, apply(history_.redo()));
}

// Edits.

Change EditingSession::edit(Parts parts, const Place& place, int mergeKey,
                            const std::function<void(SystemConfiguration&)>& change) {
    // The copy shares the icon lists; edits of settings never touch them.
    SystemConfiguration edited = configuration_;
    change(edited);
    Step step;
    step.parts = parts;
    step.place = place;
    step.mergeKey = mergeKey;
    step.before = Settings::Of(configuration_);
    step.after = Settings::Of(edited);
    if (step.after == step.before) return {};
    const bool wasModified = isModified();
    step.after.PutInto(configuration_);
    history_.push(std::move(step));
    tryIt_.follow();
    Change result;
    result.parts = parts;
    result.history = true;
    keepSelectionValid(result);
    return modifiedAfter(wasModified, result);
}

void EditingSession::keepSelectionValid(Change& change) {
    const Selection before = selection_;
    // With one module only module 1 can be shown.
    if (configuration_.systemSettings.twoModules != 1) selection_.module = 0;
    // A page count below the page shown brings page 1 back.
    if (selection_.padPage >= configuration_.buttonPadSettings.pageCount) {
        selection_.padPage = 0;
        selection_.button = 0;
    }
    if (selection_.customIcon >= configuration_.buttonPadSettings.icons.CustomCount())
        selection_.customIcon = -1;
    if (selection_ != before) change.selection = true;
}

Change EditingSession::markModified() {
    const bool wasModified = isModified();
    marked_ = true;
    return modifiedAfter(wasModified, {});
}

Change EditingSession::setCurrentLimitStep(int step) {
    return edit(kCurrentLimit, {.tab = Tab::Units}, kNoMerge, [step](SystemConfiguration& c) {
        c.systemSettings.currentLimitStep = std::clamp(step, 0, c.MaxCurrentLimitStep());
    });
}

Change EditingSession::setTwoModules(bool two) {
    return edit(kModuleCount | kCurrentLimit, {.tab = Tab::Units}, kNoMerge,
                [two](SystemConfiguration& c) {
                    c.systemSettings.twoModules = two ? 1 : 0;
                    c.ClampCurrentLimit();
                });
}

Change EditingSession::setOutputSetting(int output, OutputField field, int value) {
    if (output < 0 || output >= kOutputCount) return {};
    return edit(kOutputs, {.tab = Tab::Outputs, .output = output}, MergeKey(output, field),
                [output, field, value](SystemConfiguration& c) {
                    OutputSettings& o = c.systemSettings.outputs[output];
                    switch (field) {
                        case OutputField::PowerState:
                            o.powerState = value;
                            break;
                        case OutputField::Function:
                            o.function = value;
                            c.ApplyFunctionRules(output);
                            break;
                        case OutputField::Priority:
                            c.SetPriority(output, value);
                            break;
                        case OutputField::OpenCircuitTest:
                            o.openCircuitTestOff = value != 0 ? 1 : 0;
                            break;
                        case OutputField::Timeout:
                            o.timeout = value;
                            break;
                        case OutputField::MemorisedState:
                            o.memorisedState = value;
                            break;
                    }
                });
}

namespace {

bool ValidButton(int page, int button) {
    return page >= 0 && page < kPageCount && button >= 0 && button < kButtonsPerPage;
}

}  // namespace

Change EditingSession::setButtonIcon(int page, int button, int icon) {
    // Only numbers that name an icon of this configuration: the file could hold no other.
    if (!ValidButton(page, button) || icon < 0 ||
        icon > configuration_.buttonPadSettings.icons.IconCount())
        return {};
    return edit(
        kButtonIcons, {.tab = Tab::Pad, .padPage = page, .button = button}, kNoMerge,
        [=](SystemConfiguration& c) { c.buttonPadSettings.buttonPages[page][button].icon = icon; });
}

Change EditingSession::setButtonDrives(int page, int button, int output, bool drives) {
    if (!ValidButton(page, button) || output < 0 || output >= kOutputCount) return {};
    return edit(
        kButtonOutputs, {.tab = Tab::Pad, .output = output, .padPage = page, .button = button},
        kNoMerge, [=](SystemConfiguration& c) {
            c.buttonPadSettings.buttonPages[page][button].drivesOutput[output] = drives ? 1 : 0;
        });
}

Change EditingSession::setPageCount(int pages) {
    if (pages < 1 || pages > kPageCount) return {};
    return edit(kPadPageCount, {.tab = Tab::Pad}, kNoMerge, [pages](SystemConfiguration& c) {
        c.buttonPadSettings.pageCount = static_cast<std::uint8_t>(pages);
    });
}

// The pages' actions.

Change EditingSession::fewerModules() {
    Change change = setTwoModules(false);
    if (!change.any()) change |= markModified();
    // Module 1 with its first output, whatever was shown before.
    const Selection before = selection_;
    selection_.module = 0;
    selection_.outputSlot = 0;
    if (selection_ != before) change.selection = true;
    return change;
}

Change EditingSession::moreModules() {
    Change change = setTwoModules(true);
    if (!change.any()) change |= markModified();
    return change;
}

Change EditingSession::lowerCurrentLimit() {
    const int step = configuration_.systemSettings.currentLimitStep;
    return step > 0 ? setCurrentLimitStep(step - 1) : Change{};
}

Change EditingSession::raiseCurrentLimit() {
    const int step = configuration_.systemSettings.currentLimitStep;
    return step < configuration_.MaxCurrentLimitStep() ? setCurrentLimitStep(step + 1) : Change{};
}

Change EditingSession::choosePreset(int index) {
    if (index < 0 || index >= static_cast<int>(kVehiclePresets.size())) return {};
    Change change = setCurrentLimitStep(kVehiclePresets[index].step);
    // A preset counts as a change even when its step is already in force.
    if (!change.any()) change |= markModified();
    return change;
}

Change EditingSession::chooseOutputEntry(OutputField field, int index) {
    const int output = OutputAtSlot(selection_.module, selection_.outputSlot);
    Change change = setOutputSetting(output, field, index);
    // A choice of the entry in force still counts as a change.
    if (!change.any()) change |= markModified();
    return change;
}

Change EditingSession::chooseIcon(int icon) {
    Change change = setButtonIcon(selection_.padPage, selection_.button, icon);
    // The icon the button already has still counts as a change.
    if (!change.any() && icon >= 1 && icon <= configuration_.buttonPadSettings.icons.IconCount())
        change |= markModified();
    return change;
}

Change EditingSession::setButtonDrives(int output, bool drives) {
    return setButtonDrives(selection_.padPage, selection_.button, output, drives);
}

Change EditingSession::choosePageCount(int pages) {
    // The count in force is no change of the document.
    return setPageCount(pages);
}

// The selection.

namespace {

Change SelectionChange(bool changed) {
    Change change;
    change.selection = changed;
    return change;
}

}  // namespace

Change EditingSession::showTab(Tab tab) {
    if (static_cast<int>(tab) < 0 || static_cast<int>(tab) >= kTabCount) return {};
    const bool changed = selection_.tab != tab;
    selection_.tab = tab;
    return SelectionChange(changed);
}

Change EditingSession::showModule(int module) {
    if (module < 0 || module > 1 || (module == 1 && configuration_.systemSettings.twoModules != 1))
        return {};
    const bool changed = selection_.module != module;
    selection_.module = module;
    return SelectionChange(changed);
}

Change EditingSession::turnOutputsModule() {
    if (configuration_.systemSettings.twoModules != 1) return {};
    selection_.module = 1 - selection_.module;
    selection_.outputSlot = 0;
    return SelectionChange(true);
}

Change EditingSession::selectOutputTile(int slot) {
    if (slot < 0 || slot > 11) return {};
    const bool changed = selection_.outputSlot != slot;
    selection_.outputSlot = slot;
    return SelectionChange(changed);
}

Change EditingSession::showPadPage(int page) {
    if (page < 0 || page >= configuration_.buttonPadSettings.pageCount) return {};
    const bool changed = selection_.padPage != page || selection_.button != 0;
    selection_.padPage = page;
    selection_.button = 0;
    return SelectionChange(changed);
}

Change EditingSession::nextPadPage() {
    return showPadPage(selection_.padPage + 1);
}

Change EditingSession::previousPadPage() {
    return showPadPage(selection_.padPage - 1);
}

Change EditingSession::selectButton(int button) {
    if (button < 0 || button >= kButtonsPerPage) return {};
    const bool changed = selection_.button != button;
    selection_.button = button;
    // Selecting a button counts as a change of the document.
    Change change = markModified();
    change.selection = changed;
    return change;
}

Change EditingSession::selectCustomIcon(int slot) {
    if (slot < -1 || slot >= configuration_.buttonPadSettings.icons.CustomCount()) return {};
    const bool changed = selection_.customIcon != slot;
    selection_.customIcon = slot;
    return SelectionChange(changed);
}

// The custom icon collection.

Outcome EditingSession::addCustomIcon() {
    if (configuration_.buttonPadSettings.icons.CustomCount() >= kMaxCustomIcons)
        return {{}, std::string(kCustomIconLimitMessage)};
    if (!iconEditor_.ready(true) || !iconEditor_.ready(false)) return {};
    return addCustomIcon(iconEditor_.image(true), iconEditor_.image(false));
}

Outcome EditingSession::addCustomIcon(const IconBitmap& on, const IconBitmap& off) {
    ButtonPadSettings& pad = configuration_.buttonPadSettings;
    const int slot = pad.icons.CustomCount();
    if (slot >= kMaxCustomIcons) return {{}, std::string(kCustomIconLimitMessage)};
    const bool wasModified = isModified();
    Step step;
    step.parts = kCustomIcons;
    step.place = {.tab = Tab::CustomIcons, .customIcon = slot};
    step.before = step.after = Settings::Of(configuration_);
    step.icon = IconStep{true, slot, on, off};
    if (!InsertCustomIcon(pad, slot, step.icon->on, step.icon->off)) return {};
    history_.push(std::move(step));
    Change change;
    change.parts = kCustomIcons;
    change.history = true;
    change.insertedCustomIcon = slot;
    return {modifiedAfter(wasModified, change), {}};
}

Outcome EditingSession::removeCustomIcon() {
    return removeCustomIcon(selection_.customIcon);
}

Outcome EditingSession::removeCustomIcon(int slot) {
    ButtonPadSettings& pad = configuration_.buttonPadSettings;
    if (slot < 0 || slot >= pad.icons.CustomCount()) return {};
    if (const auto user = FirstButtonUsingIcon(pad.buttonPages, kFirstCustomIcon + slot))
        return {{}, IconInUseMessage(user->page, user->button)};
    const bool wasModified = isModified();
    Step step;
    step.parts = kCustomIcons;
    step.place = {.tab = Tab::CustomIcons, .customIcon = slot};
    step.before = Settings::Of(configuration_);
    step.icon = IconStep{false, slot, (*pad.icons.customOn)[slot], (*pad.icons.customOff)[slot]};
    // Later icons move down a number; so do the buttons that show them, so every button keeps
    // its picture and every number stays one the file can hold.
    step.after = step.before;
    RenumberAfterRemoval(step.after.buttonPages, slot);
    if (step.after.buttonPages != step.before.buttonPages) step.parts |= kButtonIcons;
    EraseCustomIcon(pad, slot);
    step.after.PutInto(configuration_);
    Change change;
    change.parts = step.parts;
    change.history = true;
    change.erasedCustomIcon = slot;
    history_.push(std::move(step));
    followErasedIcon(slot, change);
    return {modifiedAfter(wasModified, change), {}};
}

// The selected custom icon stays on its picture: icons coming in or going before it move it up
// or down a slot, and it goes with its own.
void EditingSession::followInsertedIcon(int slot, Change& change) {
    if (selection_.customIcon < slot) return;
    ++selection_.customIcon;
    change.selection = true;
}

void EditingSession::followErasedIcon(int slot, Change& change) {
    if (selection_.customIcon < slot) return;
    selection_.customIcon = selection_.customIcon == slot ? -1 : selection_.customIcon - 1;
    change.selection = true;
}

}  // namespace vnk::editor
