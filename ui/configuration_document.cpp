#include "configuration_document.h"

#include <filesystem>

#include "configuration_commands.h"
#include "configuration_io.h"
#include "custom_icon_collection.h"
#include "editor_texts.h"
#include "output_slot_map.h"

namespace {

std::filesystem::path ToPath(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

constexpr int kNoMerge = -1;
// One key per output and setting, the priority counted as a sixth setting.
constexpr int kPriorityField = 5;
int MergeKey(int output, int field) {
    return output * 8 + field;
}

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

ConfigurationDocument::ConfigurationDocument(QObject* parent) : QObject(parent) {
    configuration_.ResetToDefaults();
    connect(&undoStack_, &QUndoStack::cleanChanged, this, [this] { announceModified(); });
}

ConfigurationDocument::~ConfigurationDocument() {
    // The stack clears itself as it goes; that is no change anyone should hear of.
    undoStack_.disconnect(this);
    blockSignals(true);
}

void ConfigurationDocument::setSelectedModule(unsigned module) {
    if (module > 1 || (module == 1 && configuration_.systemSettings.twoModules != 1)) return;
    if (module == selectedModule_) return;
    selectedModule_ = module;
    emit selectedModuleChanged(module);
}

void ConfigurationDocument::setSelectedOutputSlot(unsigned slot) {
    if (slot > 11 || slot == selectedOutputSlot_) return;
    selectedOutputSlot_ = slot;
    emit selectedOutputSlotChanged(slot);
}

ConfigurationDocument::Settings ConfigurationDocument::settings() const {
    return {configuration_.systemSettings, configuration_.buttonPadSettings.buttonPages,
            configuration_.buttonPadSettings.pageCount};
}

void ConfigurationDocument::restore(const Settings& settings, ConfigurationParts parts) {
    configuration_.systemSettings = settings.system;
    configuration_.buttonPadSettings.buttonPages = settings.buttonPages;
    configuration_.buttonPadSettings.pageCount = settings.pageCount;
    ShowModuleOneWhenAlone();
    emit changed(parts);
}

void ConfigurationDocument::insertCustomIcon(int slot, const vnk::IconBitmap& on,
                                             const vnk::IconBitmap& off) {
    if (vnk::InsertCustomIcon(configuration_.buttonPadSettings, slot, on, off))
        emit customIconInserted(slot);
}

void ConfigurationDocument::eraseCustomIcon(int slot) {
    if (vnk::EraseCustomIcon(configuration_.buttonPadSettings, slot)) emit customIconErased(slot);
}

void ConfigurationDocument::revisit(ConfigurationParts parts, const EditPlace& place) {
    if (place.output >= 0) {
        const unsigned module = OutputModule(place.output);
        setSelectedModule(module);
        // A tick on the pad names an output, but the Outputs page keeps its own selection.
        if (parts & ConfigurationPart::Outputs) setSelectedOutputSlot(OutputSlot(place.output));
    }
    emit revisited(parts, place);
}

bool ConfigurationDocument::edit(const QString& text, ConfigurationParts parts,
                                 const EditPlace& place, int mergeKey,
                                 const std::function<void(vnk::SystemConfiguration&)>& change) {
    // The copy shares the icon lists; edits of settings never touch them.
    vnk::SystemConfiguration edited = configuration_;
    change(edited);
    const Settings before = settings();
    const Settings after{edited.systemSettings, edited.buttonPadSettings.buttonPages,
                         edited.buttonPadSettings.pageCount};
    if (after == before) return false;
    undoStack_.push(new SettingsCommand(*this, text, parts, place, mergeKey, before, after));
    return true;
}

bool ConfigurationDocument::setCurrentLimitStep(int step) {
    return edit(QStringLiteral("Current Limit"), ConfigurationPart::CurrentLimit, {}, kNoMerge,
                [step](vnk::SystemConfiguration& c) { c.systemSettings.currentLimitStep = step; });
}

bool ConfigurationDocument::setTwoModules(bool two) {
    return edit(
        two ? QStringLiteral("Two Modules") : QStringLiteral("One Module"),
        ConfigurationParts(ConfigurationPart::ModuleCount) | ConfigurationPart::CurrentLimit, {},
        kNoMerge, [two](vnk::SystemConfiguration& c) {
            c.systemSettings.twoModules = two ? 1 : 0;
            c.ClampCurrentLimit();
        });
}

bool ConfigurationDocument::setOutputSetting(int output, OutputField field, int value) {
    return edit(QStringLiteral("Output Setting"), ConfigurationPart::Outputs, {.output = output},
                MergeKey(output, static_cast<int>(field)),
                [output, field, value](vnk::SystemConfiguration& c) {
                    vnk::OutputSettings& o = c.systemSettings.outputs[output];
                    switch (field) {
                        case OutputField::PowerState:
                            o.powerState = value;
                            break;
                        case OutputField::Function:
                            o.function = value;
                            c.ApplyFunctionRules(output);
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

bool ConfigurationDocument::setOutputPriority(int output, int rank) {
    return edit(QStringLiteral("Priority"), ConfigurationPart::Outputs, {.output = output},
                MergeKey(output, kPriorityField),
                [output, rank](vnk::SystemConfiguration& c) { c.SetPriority(output, rank); });
}

bool ConfigurationDocument::setButtonIcon(int page, int button, int icon) {
    return edit(QStringLiteral("Button Icon"), ConfigurationPart::ButtonIcons,
                {.padPage = page, .button = button}, kNoMerge, [=](vnk::SystemConfiguration& c) {
                    c.buttonPadSettings.buttonPages[page][button].icon = icon;
                });
}

bool ConfigurationDocument::setButtonDrives(int page, int button, int output, bool drives) {
    return edit(QStringLiteral("Button Outputs"), ConfigurationPart::ButtonOutputs,
                {.output = output, .padPage = page, .button = button}, kNoMerge,
                [=](vnk::SystemConfiguration& c) {
                    c.buttonPadSettings.buttonPages[page][button].drivesOutput[output] =
                        drives ? 1 : 0;
                });
}

bool ConfigurationDocument::setPageCount(int pages) {
    return edit(QStringLiteral("Page Count"), ConfigurationPart::PageCount, {}, kNoMerge,
                [pages](vnk::SystemConfiguration& c) {
                    c.buttonPadSettings.pageCount = static_cast<std::uint8_t>(pages);
                });
}

bool ConfigurationDocument::addCustomIcon(const vnk::IconBitmap& on, const vnk::IconBitmap& off) {
    const int slot = configuration_.buttonPadSettings.icons.CustomCount();
    if (slot >= vnk::kMaxCustomIcons) return false;
    const Settings unchanged = settings();
    undoStack_.push(new CustomIconCommand(*this, CustomIconCommand::Kind::Add, slot, on, off,
                                          unchanged, unchanged));
    return true;
}

ConfigurationDocument::Removal ConfigurationDocument::removeCustomIcon(int slot) {
    const vnk::IconSet& icons = configuration_.buttonPadSettings.icons;
    if (slot < 0 || slot >= icons.CustomCount()) return {};
    if (const auto user = vnk::FirstButtonUsingIcon(configuration_.buttonPadSettings.buttonPages,
                                                    vnk::kFirstCustomIcon + slot))
        return {false, Text(vnk::IconInUseMessage(user->page, user->button))};
    const Settings before = settings();
    Settings after = before;
    // Later icons move down a number; so do the buttons that show them, so every button keeps
    // its picture and every number stays one the file can hold.
    vnk::RenumberAfterRemoval(after.buttonPages, slot);
    undoStack_.push(new CustomIconCommand(*this, CustomIconCommand::Kind::Remove, slot,
                                          (*icons.customOn)[slot], (*icons.customOff)[slot], before,
                                          after));
    return {true, {}};
}

void ConfigurationDocument::markModified() {
    marked_ = true;
    announceModified();
}

void ConfigurationDocument::startAfresh() {
    configuration_.ClampCurrentLimit();
    ShowModuleOneWhenAlone();
    undoStack_.clear();
    marked_ = false;
    emit replaced();
    announceModified();
}

void ConfigurationDocument::reset() {
    configuration_.ResetToDefaults();
    setFilePath(QString());
    startAfresh();
}

vnk::FileResult ConfigurationDocument::load(const QString& path) {
    vnk::SystemConfiguration loaded;
    const vnk::FileResult result = vnk::LoadFromFile(loaded, ToPath(path));
    if (!result.ok()) return result;
    configuration_ = loaded;
    setFilePath(path);
    startAfresh();
    return result;
}

vnk::FileResult ConfigurationDocument::save(const QString& path) {
    const vnk::FileResult result = vnk::SaveToFile(configuration_, ToPath(path));
    if (!result.ok()) return result;
    setFilePath(path);
    marked_ = false;
    undoStack_.setClean();
    announceModified();
    return result;
}

void ConfigurationDocument::ShowModuleOneWhenAlone() {
    if (configuration_.systemSettings.twoModules == 1 || selectedModule_ == 0) return;
    selectedModule_ = 0;
    emit selectedModuleChanged(0);
}

void ConfigurationDocument::setFilePath(const QString& path) {
    if (path == filePath_) return;
    filePath_ = path;
    emit filePathChanged(path);
}

void ConfigurationDocument::announceModified() {
    const bool modified = isModified();
    if (modified == lastModified_) return;
    lastModified_ = modified;
    emit modifiedChanged(modified);
}
