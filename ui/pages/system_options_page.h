#pragma once

#include <array>
#include <memory>

#include <QWidget>

#include "image_list.h"

namespace Ui {
class SystemOptionsPage;
}
class ConfigurationDocument;
class PictureButton;

// The "Corvane Units" tab: the number of switch modules, the system current limit, and the
// document buttons, which it announces for the window to carry out.
class SystemOptionsPage : public QWidget {
    Q_OBJECT
  public:
    SystemOptionsPage(ConfigurationDocument& document, QWidget* parent = nullptr);
    ~SystemOptionsPage() override;

  signals:
    void newRequested();
    void loadRequested();
    void saveAsRequested();
    void quitRequested();
    // The hidden "15 Button Pad Used" box: whether the two pad tabs are shown.
    void padTabsShown(bool shown);
    // SHEET: the installer's sheet, offered at `globalPosition`.
    void sheetRequested(const QPoint& globalPosition);
    // "Wiring…": the wiring plan of the whole system, in its own window.
    void wiringRequested();
    // A right-click on LOAD, or holding it down: the recent files, offered at `globalPosition`.
    void recentFilesRequested(const QPoint& globalPosition);

  private:
    // The captions and names, in the words the core gives both editors.
    void ShowWords();
    // The module count, the current limit and the preset in force, from the session.
    void ShowUnits();
    // UTV, Boat and On-Road, in the order of the session's presets.
    std::array<PictureButton*, 3> PresetButtons() const;
    void ChoosePreset(int index);
    void btnLowerCurrentLimitClick();
    void btnIncreaseCurrentLimitClick();
    void btnLessSwitchersClick();
    void btnMoreSwitchersClick();
    void chk15ButtonPadUsedClick();

    void SetUpRecentFilesMenu();

    std::unique_ptr<Ui::SystemOptionsPage> ui;
    ConfigurationDocument& document_;
    ImageList vehicleImageList;
    ImageList controlButtonList;
    ImageList menuBtnImageList;
    ImageList smallBtnImageList;
};
