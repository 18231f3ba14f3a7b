#pragma once

#include <memory>

#include <QWidget>

#include "image_list.h"

namespace Ui {
class SystemOptionsPage;
}
class ConfigurationDocument;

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
    // A right-click on LOAD, or holding it down: the recent files, offered at `globalPosition`.
    void recentFilesRequested(const QPoint& globalPosition);

  private:
    void ShowModuleCount();
    void ShowCurrentLimit();
    void btnUtvCurrentClick();
    void btnBoatCurrentClick();
    void btnOnRoadCurrentClick();
    void ChoosePreset(int step);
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
