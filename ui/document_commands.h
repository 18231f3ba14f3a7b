#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>

#include "save_dialog_names.h"

class ConfigurationDocument;
class Dialogs;
class UnsavedWorkKeeper;
class UnsavedWorkSlot;

// The document and its commands: NEW, LOAD, SAVE AS, Ctrl+S, QUIT, closing, the installer's
// sheet and the unsaved changes kept against a crash, each asking its questions through
// `dialogs`. The window only shows the document and forwards the user's commands here.
class DocumentCommands : public QObject {
    Q_OBJECT
  public:
    // `dialogs` answers every question and shows every message; it must outlive this.
    DocumentCommands(Dialogs& dialogs, QObject* parent = nullptr);
    ~DocumentCommands() override;

    ConfigurationDocument& document() { return *document_; }

    void newDocument();
    void load();
    // Opens `path` as LOAD would, asking about unsaved changes first; true when it was loaded.
    bool openFile(const QString& path);
    void saveAs();
    // Ctrl+S: the open file again, without a dialog; SAVE AS when there is none.
    void save();
    void quit();
    // Closing the window: false keeps it open.
    bool close();
    // The installer's sheet, printed or saved in the one type `filter` names.
    void printSheet();
    void saveSheet(const QString& filter, const QString& extension);

    // Offers back, one by one, the unsaved changes that windows no longer running left in
    // `folder`, then keeps this window's there within a second of each change.
    void keepUnsavedWork(const QString& folder);
    // What Quit does to end the program; tests replace it.
    void setTerminateApplication(std::function<void()> terminate);

  private:
    // Asks the unsaved-changes question when the session says to; true to go on.
    bool MayAbandonChanges();
    // Loads `path`, after the unsaved-changes question has been answered.
    bool LoadFile(const QString& path);
    bool SaveFile(const QString& path);
    // The file SAVE AS writes, confirmed by the user; nothing when cancelled.
    std::optional<QString> ChooseSaveFile();
    void ShowFileError(int code, bool saving, const QString& reason);
    // New and load show the first tab.
    void ShowFirstTab();
    // The question about each record of unsaved changes left behind; the slot of the one
    // restored, if any.
    std::unique_ptr<UnsavedWorkSlot> OfferUnsavedWork(const QString& folder);
    // A record that cannot be read or restored, moved aside and the user told.
    void SetAsideUnsavedWork(UnsavedWorkSlot& slot, const std::string& why);
    // The window's changes were answered for: nothing to offer at the next start.
    void ForgetUnsavedWork();

    Dialogs& dialogs_;
    ConfigurationDocument* document_;
    vnk::editor::SaveDialogNames saveNames_;
    std::unique_ptr<UnsavedWorkKeeper> keeper_;
    std::function<void()> terminateApplication_;
};
