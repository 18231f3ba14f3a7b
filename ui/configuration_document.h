#pragma once

#include <functional>

#include <QFlags>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include "file_result.h"
#include "system_configuration.h"

// The parts of a configuration an edit can change; pages redraw only the parts they show.
enum class ConfigurationPart : unsigned {
    Outputs = 1 << 0,        // the settings of the 24 outputs, priorities included
    CurrentLimit = 1 << 1,   // the system current limit
    ModuleCount = 1 << 2,    // one or two switch modules
    ButtonIcons = 1 << 3,    // the icon each pad button shows
    ButtonOutputs = 1 << 4,  // the outputs each pad button drives
    PageCount = 1 << 5,      // the number of pad pages in use
    CustomIcons = 1 << 6,    // the custom icon collection
};
Q_DECLARE_FLAGS(ConfigurationParts, ConfigurationPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(ConfigurationParts)

// Where an edit was made, so that undo and redo can show it there again; -1 for none.
struct EditPlace {
    int output = -1;   // the output whose settings, or whose check box on the pad, changed
    int padPage = -1;  // the pad page and button whose icon or outputs changed
    int button = -1;
};

class CustomIconCommand;
class SettingsCommand;

// The document the window edits: the configuration, its file, whether it has unsaved changes
// and which switch module the pages show. Every change goes through here, as one undoable step,
// and is announced with `changed`; the pages only read the configuration.
class ConfigurationDocument : public QObject {
    Q_OBJECT
  public:
    // What an edit leaves behind: the plain settings. Custom icon pictures are kept by the
    // commands that add and remove them.
    struct Settings {
        vnk::SystemSettings system;
        vnk::ButtonPages buttonPages;
        std::uint8_t pageCount = 1;

        bool operator==(const Settings&) const = default;
    };

    explicit ConfigurationDocument(QObject* parent = nullptr);
    ~ConfigurationDocument() override;

    const vnk::SystemConfiguration& configuration() const { return configuration_; }
    // The file last loaded or saved; empty for a new document.
    const QString& filePath() const { return filePath_; }
    bool isModified() const { return marked_ || !undoStack_.isClean(); }
    QUndoStack* undoStack() { return &undoStack_; }

    // The switch module the pages show, 0 or 1; always 0 with one module.
    unsigned selectedModule() const { return selectedModule_; }
    void setSelectedModule(unsigned module);
    // The output tile selected on the module shown, 0..11. New and Load keep it.
    unsigned selectedOutputSlot() const { return selectedOutputSlot_; }
    void setSelectedOutputSlot(unsigned slot);

    // Edits. Each is one step on the undo stack and returns whether it changed anything; one that
    // changes nothing pushes nothing.
    bool setCurrentLimitStep(int step);
    // Two modules or one; one lowers a current limit above 180 A and shows module 1.
    bool setTwoModules(bool two);
    // Changes of one setting of one output, one after another, are one step: a wheel turned
    // over a list or an arrow key held on it goes back in one undo.
    enum class OutputField { PowerState, Function, OpenCircuitTest, Timeout, MemorisedState };
    // A momentary function also clears the output's timeout and memorised state.
    bool setOutputSetting(int output, OutputField field, int value);
    // The ranks between the old and the new one move to keep every rank held once.
    bool setOutputPriority(int output, int rank);
    bool setButtonIcon(int page, int button, int icon);
    bool setButtonDrives(int page, int button, int output, bool drives);
    bool setPageCount(int pages);
    // Appends a custom icon; false when the collection is full.
    bool addCustomIcon(const vnk::IconBitmap& on, const vnk::IconBitmap& off);
    struct Removal {
        bool removed = false;
        QString refusal;  // why not, for the user; empty when there is no such icon
    };
    // Removes the custom icon at `slot`; the buttons showing later icons follow them down a
    // number. Refused while a button, on any page, shows the icon.
    Removal removeCustomIcon(int slot);
    // Marks the document modified without changing it, as some choices do; it stays so until
    // the next save, New or load.
    void markModified();

    // New: the defaults, no file, nothing to undo.
    void reset();
    // Replaces the configuration with the file's; on failure nothing changes.
    vnk::FileResult load(const QString& path);
    // On success the document is unmodified and belongs to `path`.
    vnk::FileResult save(const QString& path);

  signals:
    void changed(ConfigurationParts parts);
    // A custom icon came in at `slot`, or went from it; the later icons moved up or down a slot.
    // `changed` follows.
    void customIconInserted(int slot);
    void customIconErased(int slot);
    // Undo or redo changed `parts` of an edit made at `place`: the pages show it there. The
    // module and output selection have been set already.
    void revisited(ConfigurationParts parts, const EditPlace& place);
    // New or load: a different configuration; pages start their selections afresh.
    void replaced();
    void modifiedChanged(bool modified);
    void filePathChanged(const QString& path);
    void selectedModuleChanged(unsigned module);
    void selectedOutputSlotChanged(unsigned slot);

  private:
    // Only the undo commands change the configuration, so every change is on the stack.
    friend class CustomIconCommand;
    friend class SettingsCommand;
    Settings settings() const;
    void restore(const Settings& settings, ConfigurationParts parts);
    void insertCustomIcon(int slot, const vnk::IconBitmap& on, const vnk::IconBitmap& off);
    void eraseCustomIcon(int slot);
    void revisit(ConfigurationParts parts, const EditPlace& place);

    // Applies `edit` to a copy of the settings and pushes the difference as one command. Edits
    // with the same `mergeKey` (not -1) one after another become one step.
    bool edit(const QString& text, ConfigurationParts parts, const EditPlace& place, int mergeKey,
              const std::function<void(vnk::SystemConfiguration&)>& edit);
    void setFilePath(const QString& path);
    // With one module only module 1 can be shown.
    void ShowModuleOneWhenAlone();
    void announceModified();
    void startAfresh();

    vnk::SystemConfiguration configuration_;
    QString filePath_;
    QUndoStack undoStack_;
    bool marked_ = false;
    bool lastModified_ = false;
    unsigned selectedModule_ = 0;
    unsigned selectedOutputSlot_ = 0;
};
