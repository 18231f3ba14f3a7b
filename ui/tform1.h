#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "configuration_document.h"

namespace Ui {
class TForm1;
}
class ButtonPadPage;
class CustomIconsPage;
class Dialogs;
class DocumentCommands;
class OutputsPage;
class SystemOptionsPage;
class TryItPage;
class WiringWindow;

// The editor's one window: the document's five pages as tabs, the title, the keyboard shortcuts
// and files dropped on it. The document and its commands are DocumentCommands'; each page
// handles its own input.
class TForm1 : public QWidget {
    Q_OBJECT
  public:
    // `dialogs` answers every question and shows every message; it must outlive the window.
    explicit TForm1(Dialogs& dialogs, QWidget* owner = nullptr);
    ~TForm1() override;

    ConfigurationDocument& document();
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
    // The unit lengths start in, from the user's locale ("en_US": feet, "de_DE": metres).
    void useLocale(const QString& localeName);
    // "Wiring…": the wiring plan's window, made when first asked for and then raised.
    void showWiring();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void ShowRecentFiles(const QPoint& globalPosition);
    // The installer's sheet.
    void ShowSheetMenu(const QPoint& globalPosition);
    void ShowTitle();
    void SetUpShortcuts();
    void TurnTab(int step);
    void ShowPadTabs(bool shown);
    // Undo and redo are the session's history, behind the window's two actions.
    void SetUpUndo();
    void ShowHistory();
    void SetUpTabs();
    // The session learns which tab the user brought to the front.
    void TellTabShown();
    QWidget* PageOf(ConfigurationDocument::Tab tab) const;

    std::unique_ptr<Ui::TForm1> ui;
    Dialogs& dialogs_;
    DocumentCommands* commands_;
    SystemOptionsPage* systemOptionsPage_ = nullptr;
    OutputsPage* outputsPage_ = nullptr;
    ButtonPadPage* buttonPadPage_ = nullptr;
    CustomIconsPage* customIconsPage_ = nullptr;
    TryItPage* tryItPage_ = nullptr;
    WiringWindow* wiringWindow_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    bool shown_ = false;
};
