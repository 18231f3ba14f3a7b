#include "configuration_commands.h"

namespace {
// A removal renumbers the buttons showing later icons.
constexpr ConfigurationParts kIconParts = {ConfigurationPart::CustomIcons,
                                           ConfigurationPart::ButtonIcons};
constexpr int kSettingsCommandId = 1;
}  // namespace

SettingsCommand::SettingsCommand(ConfigurationDocument& document, const QString& text,
                                 ConfigurationParts parts, const EditPlace& place, int mergeKey,
                                 const ConfigurationDocument::Settings& before,
                                 const ConfigurationDocument::Settings& after)
    : QUndoCommand(text),
      document_(document),
      parts_(parts),
      place_(place),
      mergeKey_(mergeKey),
      before_(before),
      after_(after) {}

void SettingsCommand::undo() {
    document_.restore(before_, parts_);
    document_.revisit(parts_, place_);
}

void SettingsCommand::redo() {
    document_.restore(after_, parts_);
    if (done_) document_.revisit(parts_, place_);
    done_ = true;
}

int SettingsCommand::id() const {
    return mergeKey_ < 0 ? -1 : kSettingsCommandId;
}

bool SettingsCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const SettingsCommand*>(other);
    if (next->mergeKey_ != mergeKey_) return false;
    after_ = next->after_;
    // Turned back to where it started: the stack drops the step.
    setObsolete(after_ == before_);
    return true;
}

CustomIconCommand::CustomIconCommand(ConfigurationDocument& document, Kind kind, int slot,
                                     const vnk::IconBitmap& on, const vnk::IconBitmap& off,
                                     const ConfigurationDocument::Settings& before,
                                     const ConfigurationDocument::Settings& after)
    : QUndoCommand(kind == Kind::Add ? QStringLiteral("Add Custom Icon")
                                     : QStringLiteral("Remove Custom Icon")),
      document_(document),
      kind_(kind),
      slot_(slot),
      on_(on),
      off_(off),
      before_(before),
      after_(after) {}

void CustomIconCommand::insert(const ConfigurationDocument::Settings& settings) {
    document_.insertCustomIcon(slot_, on_, off_);
    document_.restore(settings, kIconParts);
}

void CustomIconCommand::erase(const ConfigurationDocument::Settings& settings) {
    document_.eraseCustomIcon(slot_);
    document_.restore(settings, kIconParts);
}

void CustomIconCommand::undo() {
    if (kind_ == Kind::Add) {
        erase(before_);
    } else {
        insert(before_);
    }
    document_.revisit(kIconParts, {});
}

void CustomIconCommand::redo() {
    if (kind_ == Kind::Add) {
        insert(after_);
    } else {
        erase(after_);
    }
    if (done_) document_.revisit(kIconParts, {});
    done_ = true;
}
