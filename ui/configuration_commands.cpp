#include "configuration_commands.h"

namespace {
constexpr ConfigurationParts kIconParts = {ConfigurationPart::CustomIcons,
                                           ConfigurationPart::ButtonPages};
}  // namespace

SettingsCommand::SettingsCommand(ConfigurationDocument& document, const QString& text,
                                 ConfigurationParts parts,
                                 const ConfigurationDocument::Settings& before,
                                 const ConfigurationDocument::Settings& after)
    : QUndoCommand(text), document_(document), parts_(parts), before_(before), after_(after) {}

void SettingsCommand::undo() {
    document_.restore(before_, parts_);
}

void SettingsCommand::redo() {
    document_.restore(after_, parts_);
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
}

void CustomIconCommand::redo() {
    if (kind_ == Kind::Add) {
        insert(after_);
    } else {
        erase(after_);
    }
}
