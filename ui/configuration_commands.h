#pragma once

#include <QUndoCommand>

#include "configuration_document.h"

// One edit of the plain settings: the settings before and after, a few hundred bytes, so undo
// restores exactly, reorderings of priorities included.
class SettingsCommand : public QUndoCommand {
  public:
    // Commands with the same `mergeKey` (-1: none) pushed one after another become one.
    SettingsCommand(ConfigurationDocument& document, const QString& text, ConfigurationParts parts,
                    const EditPlace& place, int mergeKey,
                    const ConfigurationDocument::Settings& before,
                    const ConfigurationDocument::Settings& after);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

  private:
    ConfigurationDocument& document_;
    ConfigurationParts parts_;
    EditPlace place_;
    int mergeKey_;
    ConfigurationDocument::Settings before_;
    ConfigurationDocument::Settings after_;
    // The first redo is the edit itself, made where the user is looking.
    bool done_ = false;
};

// A custom icon added or removed, with the renumbering of the buttons that a removal causes.
class CustomIconCommand : public QUndoCommand {
  public:
    enum class Kind { Add, Remove };

    CustomIconCommand(ConfigurationDocument& document, Kind kind, int slot,
                      const vnk::IconBitmap& on, const vnk::IconBitmap& off,
                      const ConfigurationDocument::Settings& before,
                      const ConfigurationDocument::Settings& after);

    void undo() override;
    void redo() override;

  private:
    void insert(const ConfigurationDocument::Settings& settings);
    void erase(const ConfigurationDocument::Settings& settings);

    ConfigurationDocument& document_;
    Kind kind_;
    int slot_;
    vnk::IconBitmap on_;
    vnk::IconBitmap off_;
    ConfigurationDocument::Settings before_;
    ConfigurationDocument::Settings after_;
    bool done_ = false;
};
