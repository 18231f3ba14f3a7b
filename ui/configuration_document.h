#pragma once

#include <QObject>
#include <QString>

#include "editing_session.h"
#include "file_result.h"

// The parts of a configuration an edit changed (vnk::editor::Part bits): pages redraw only those.
using ConfigurationParts = vnk::editor::Parts;

// The window's document: a Qt face of the editing session. Every call goes to the session, and
// what it says changed comes back as signals, so the pages redraw from the session's page states
// and keep no copy of their own. Undo and redo are the session's history.
class ConfigurationDocument : public QObject {
    Q_OBJECT
  public:
    using OutputField = vnk::editor::OutputField;
    using Tab = vnk::editor::Tab;

    explicit ConfigurationDocument(QObject* parent = nullptr);
    ~ConfigurationDocument() override;

    const vnk::editor::EditingSession& session() const { return session_; }
    const vnk::SystemConfiguration& configuration() const { return session_.configuration(); }
    // The file last loaded or saved; empty for a new document.
    QString filePath() const;
    bool isModified() const { return session_.isModified(); }
    bool canUndo() const { return session_.canUndo(); }
    bool canRedo() const { return session_.canRedo(); }
    // The window's title, "[*]" where Qt shows the modified mark.
    QString title() const;

    // The selection, kept by the session.
    const vnk::editor::Selection& selection() const { return session_.selection(); }
    unsigned selectedModule() const { return static_cast<unsigned>(selection().module); }
    unsigned selectedOutputSlot() const { return static_cast<unsigned>(selection().outputSlot); }
    void showTab(Tab tab);
    // The pad's module chooser: the output tile stays.
    void setSelectedModule(unsigned module);
    // The Outputs page's arrows: the other module, its first tile.
    void turnOutputsModule();
    void setSelectedOutputSlot(unsigned slot);
    void nextPadPage();
    void previousPadPage();
    // Counts as a change of the document.
    void selectButton(int button);
    void selectCustomIcon(int slot);

    // The document commands. New: the defaults, no file, nothing to undo, the start's loads.
    void reset();
    // Replaces the configuration with the file's and its plan with the one beside it; on failure
    // nothing changes. Loads this computer kept for the file earlier fill the plan's unset ones.
    vnk::FileResult load(const QString& path);
    // On success the document is unmodified and belongs to `path`; the plan is written beside it.
    vnk::FileResult save(const QString& path);
    // Adopts kept unsaved changes: their configuration and file, with unsaved changes and
    // nothing to undo; as a load, kept loads fill the plan's unset ones. Why not, for the
    // user, or empty.
    QString restore(const vnk::editor::RecoveryRecord& record);
    // For tests: where a save fails or stops, as a disk or a crash would make it.
    void setSaveSeams(vnk::editor::SaveSeams seams) { session_.setSaveSeams(std::move(seams)); }
    void undo();
    void redo();

    // The pages' actions, as the session names them.
    void fewerModules();
    void moreModules();
    void lowerCurrentLimit();
    void raiseCurrentLimit();
    void choosePreset(int index);
    void markModified();
    void chooseOutputEntry(OutputField field, int index);
    void chooseIcon(int icon);
    void setButtonDrives(int output, bool drives);
    void choosePageCount(int pages);
    // The "Try it" tab: the page forwards input and real time to it and draws its page.
    vnk::editor::TryIt& tryIt() { return session_.tryIt(); }

    // The wiring plan's edits, as the session names them (Try it's loads are the plan's too).
    // Each returns why the value was not kept, for the user, or empty.
    QString setOutputPlanText(int output, const QString& field, const QString& typed);
    void setOutputPlanCheck(int output, const QString& field, bool checked);
    QString setFeedRunText(int feed, const QString& typed);
    void setFeedEngineSpace(int feed, bool engineSpace);
    QString chooseWiringEntry(const QString& field, int index);
    // The unit a new plan starts in, from the user's locale ("en_US": feet).
    void setDefaultLengthUnit(vnk::wiring::LengthUnit unit);

    // The custom icon editor: the page works it and draws its state.
    vnk::editor::IconEditor& iconEditor() { return session_.iconEditor(); }
    // The editor's two images as a new custom icon, or the selected one removed: why not, for
    // the user, or empty.
    QString addCustomIcon();
    QString removeSelectedCustomIcon();

    // The same edits with everything named, for tests and tools; each is one undo step and
    // returns whether it changed anything.
    bool setCurrentLimitStep(int step);
    bool setTwoModules(bool two);
    bool setOutputSetting(int output, OutputField field, int value);
    bool setOutputPriority(int output, int rank);
    bool setButtonIcon(int page, int button, int icon);
    bool setButtonDrives(int page, int button, int output, bool drives);
    bool setPageCount(int pages);
    bool addCustomIcon(const vnk::IconBitmap& on, const vnk::IconBitmap& off);
    struct Removal {
        bool removed = false;
        QString refusal;  // why not, for the user; empty when there is no such icon
    };
    Removal removeCustomIcon(int slot);

  signals:
    // `parts` of the configuration changed (not sent for New and load, which send `replaced`).
    void changed(ConfigurationParts parts);
    // A custom icon came in at `slot`, or went from it; the later icons moved up or down a slot.
    // `changed` follows.
    void customIconInserted(int slot);
    void customIconErased(int slot);
    // Undo or redo changed `parts` of an edit made at `place`; the selection already shows it.
    void revisited(ConfigurationParts parts, const vnk::editor::Place& place);
    // New or load: a different configuration and a fresh selection; pages redraw everything.
    void replaced();
    void modifiedChanged(bool modified);
    void filePathChanged(const QString& path);
    // Whether undo and redo are possible.
    void historyChanged();
    // The parts of the selection that changed, each once the session holds it.
    void tabChanged(vnk::editor::Tab tab);
    void selectedModuleChanged(unsigned module);
    void selectedOutputSlotChanged(unsigned slot);
    void padSelectionChanged();  // the pad page shown or its selected button
    void customIconSelectionChanged(int slot);
    // After the signals above: the whole of what a call to the session changed.
    void announced(const vnk::editor::Change& change);

  private:
    // Sends the signals for what a call to the session changed; true when it changed anything.
    bool announce(const vnk::editor::Change& change);
    void announceSelection(bool replaced);
    // At a load: the loads this computer kept for the file before plans held them, taken into
    // the plan once.
    void TakeKeptLoads();

    vnk::editor::EditingSession session_;
    // The selection as last announced.
    vnk::editor::Selection announced_;
};
