#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "configuration_document.h"

namespace Ui {
class TForm1;
}
class ButtonPadPage;
class QAction;
class CustomIconsPage;
class Dialogs;
class OutputsPage;
class SystemOptionsPage;
class TryItPage;
class UnsavedWorkKeeper;
class UnsavedWorkSlot;

// The editor's one window: the document and its five pages as tabs. The window carries out the
// document commands, asks about unsaved changes, and routes the mouse wheel.
class TForm1 : public QWidget {
    Q_OBJECT
  public:
    // `dialogs` answers every question and shows every message; it must outlive the window.
    explicit TForm1(Dialogs& dialogs, QWidget* owner = nullptr);
    ~TForm1() override;

    ConfigurationDocument& document() { return *document_; }
    // Opens `path` as LOAD would, asking about unsaved changes first; true when it was loaded.
    bool openFile(const QString& path);
    // Offers back, one by one, the unsaved changes that windows no longer running left in
    // `folder`, then keeps this window's there within a second of each change.
    void keepUnsavedWork(const QString& folder);
    // What Quit does to end the program; tests replace it.
    void setTerminateApplication(std::function<void()> terminate);
    // Makes the controls of the pages not yet shown, for what reads them before a user would
    // see them (tests).
    void buildPages();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Document commands.
    void btnNewClick();
    void btnLoadClick();
    void btnSaveAsClick();
    void btnQuitClick();
    // Ctrl+S: the open file again, without a dialog; SAVE AS when there is none.
    void SaveToOpenFile();
    // Loads `path`, after the unsaved-changes question has been answered.
    bool LoadFile(const QString& path);
    bool SaveFile(const QString& path);
    void ShowRecentFiles(const QPoint& globalPosition);
    // The installer's sheet.
    void ShowSheetMenu(const QPoint& globalPosition);
    void PrintSheet();
    void SaveSheet(const QString& filter, const QString& extension);
    void ShowTitle();
    void SetUpShortcuts();
    void TurnTab(int step);
    void FormShow();
    // False keeps the window open.
    bool FormClose();
    // Asks the unsaved-changes question when there are changes; true to go on.
    bool MayAbandonChanges();
    // The question about each record of unsaved changes left behind; the slot of the one
    // restored, if any.
    std::unique_ptr<UnsavedWorkSlot> OfferUnsavedWork(const QString& folder);
    // A record that cannot be read or restored, moved aside and the user told.
    void SetAsideUnsavedWork(UnsavedWorkSlot& slot, const std::string& why);
    // The window's changes were answered for: nothing to offer at the next start.
    void ForgetUnsavedWork();
    void ShowFileError(int code, bool saving, const QString& reason);
    // New and load show the first tab.
    void ShowFirstTab();
    void ShowPadTabs(bool shown);
    // Undo and redo are the session's history, behind the window's two actions.
    void SetUpUndo();
    void Undo();
    void Redo();
    void ShowHistory();
    void SetUpTabs();
    // The session learns which tab the user brought to the front.
    void TellTabShown();
    // Makes the controls of the Outputs, pad or "Try it" page if not yet made.
    void MakePage(QWidget* page);
    QWidget* PageOf(ConfigurationDocument::Tab tab) const;

    // The window's one mouse-wheel handler; true when it used the event.
    bool FormMouseWheel(int delta, const QPoint& globalPosition);

    std::unique_ptr<Ui::TForm1> ui;
    Dialogs& dialogs_;
    ConfigurationDocument* document_ = nullptr;
    SystemOptionsPage* systemOptionsPage_ = nullptr;
    OutputsPage* outputsPage_ = nullptr;
    ButtonPadPage* buttonPadPage_ = nullptr;
    CustomIconsPage* customIconsPage_ = nullptr;
    TryItPage* tryItPage_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    std::unique_ptr<UnsavedWorkKeeper> keeper_;
    std::function<void()> terminateApplication_;
    bool shown_ = false;
};
