// The "Corvane Units" tab: the number of switch modules and the system current limit.
#include <QCheckBox>

#include "picture_button.h"
#include "tform1.h"
#include "ui_frmMain.h"
#include "up_down.h"

namespace {

constexpr int kMaxStepOneModule = 10;   // 180 A
constexpr int kMaxStepTwoModules = 28;  // 360 A

struct Preset {
    int step;
    int normal;
    int selected;
};
constexpr Preset kUtv{0, 0, 1};
constexpr Preset kBoat{2, 2, 3};
constexpr Preset kOnRoad{4, 4, 5};

void PaintPanel(QWidget* body, QWidget* header) {
    body->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: rgb(169, 169, 169); }"
                                       "QLabel { color: rgb(16, 16, 16); }")
                            .arg(body->objectName()));
    header->setStyleSheet(
        QStringLiteral("background-color: rgb(237, 28, 36); color: white; font-weight: bold;"));
}

}  // namespace

void TForm1::SetUpSystemOptionsPage() {
    PaintPanel(ui->panelSwitchModules, ui->lblSwitchModulesHeader);
    PaintPanel(ui->panelCurrentLimit, ui->lblCurrentLimitHeader);
    for (QLabel* big : {ui->lblNumSwitchers, ui->lblCurrentLimit})
        big->setStyleSheet(QStringLiteral("color: white;"));

    for (PictureButton* minus : {ui->btnLessSwitchers, ui->btnLowerCurrentLimit})
        minus->setPictures(&controlButtonList, 1, 0);
    for (PictureButton* plus : {ui->btnMoreSwitchers, ui->btnIncreaseCurrentLimit})
        plus->setPictures(&controlButtonList, 3, 2);
    ui->btnUtvCurrent->setPictures(&vehicleImageList, kUtv.normal, kUtv.normal);
    ui->btnBoatCurrent->setPictures(&vehicleImageList, kBoat.normal, kBoat.normal);
    ui->btnOnRoadCurrent->setPictures(&vehicleImageList, kOnRoad.normal, kOnRoad.normal);

    connect(ui->btnUtvCurrent, &PictureButton::clicked, this, &TForm1::btnUtvCurrentClick);
    connect(ui->btnBoatCurrent, &PictureButton::clicked, this, &TForm1::btnBoatCurrentClick);
    connect(ui->btnOnRoadCurrent, &PictureButton::clicked, this, &TForm1::btnOnRoadCurrentClick);
    connect(ui->btnLowerCurrentLimit, &PictureButton::clicked, this,
            &TForm1::btnLowerCurrentLimitClick);
    connect(ui->btnIncreaseCurrentLimit, &PictureButton::clicked, this,
            &TForm1::btnIncreaseCurrentLimitClick);
    connect(ui->btnLessSwitchers, &PictureButton::clicked, this, &TForm1::btnLessSwitchersClick);
    connect(ui->btnMoreSwitchers, &PictureButton::clicked, this, &TForm1::btnMoreSwitchersClick);
    connect(ui->chk15ButtonPadUsed, &QCheckBox::toggled, this, &TForm1::chk15ButtonPadUsedClick);
}

void TForm1::ShowCurrentLimit() {
    ui->btnUtvCurrent->setPicture(kUtv.normal);
    ui->btnBoatCurrent->setPicture(kBoat.normal);
    ui->btnOnRoadCurrent->setPicture(kOnRoad.normal);
    std::int32_t& step = configuration.systemSettings.currentLimitStep;
    const int maximum =
        configuration.systemSettings.twoModules == 1 ? kMaxStepTwoModules : kMaxStepOneModule;
    if (step > maximum) step = maximum;
    if (step == kOnRoad.step) ui->btnOnRoadCurrent->setPicture(kOnRoad.selected);
    if (step == kBoat.step) ui->btnBoatCurrent->setPicture(kBoat.selected);
    if (step == kUtv.step) ui->btnUtvCurrent->setPicture(kUtv.selected);
    ui->lblCurrentLimit->setText(QString::number(80 + 10 * step) + QLatin1Char('A'));
}

void TForm1::btnUtvCurrentClick() {
    configuration.systemSettings.currentLimitStep = kUtv.step;
    isModified = true;
    ShowCurrentLimit();
}

void TForm1::btnBoatCurrentClick() {
    configuration.systemSettings.currentLimitStep = kBoat.step;
    isModified = true;
    ShowCurrentLimit();
}

void TForm1::btnOnRoadCurrentClick() {
    configuration.systemSettings.currentLimitStep = kOnRoad.step;
    isModified = true;
    ShowCurrentLimit();
}

void TForm1::btnLowerCurrentLimitClick() {
    std::int32_t& step = configuration.systemSettings.currentLimitStep;
    if (step > 0) {
        --step;
        isModified = true;
    }
    ShowCurrentLimit();
}

void TForm1::btnIncreaseCurrentLimitClick() {
    std::int32_t& step = configuration.systemSettings.currentLimitStep;
    const int maximum =
        configuration.systemSettings.twoModules == 1 ? kMaxStepTwoModules : kMaxStepOneModule;
    if (step < maximum) {
        ++step;
        isModified = true;
    }
    ShowCurrentLimit();
}

void TForm1::btnLessSwitchersClick() {
    if (configuration.systemSettings.twoModules == 1) {
        configuration.systemSettings.twoModules = 0;
        ui->udBtnPageSwitcherSelection->setMaximum(0);
    }
    selectedModule = 0;
    selectedOutputSlot = 0;
    ui->lblNumSwitchers->setText(QStringLiteral("1"));
    RefreshButtonPad();
    FillPriorityList();
    ShowCurrentLimit();
    DrawOutputTiles();
    isModified = true;
}

void TForm1::btnMoreSwitchersClick() {
    if (configuration.systemSettings.twoModules == 0) {
        configuration.systemSettings.twoModules = 1;
        ui->udBtnPageSwitcherSelection->setMaximum(1);
    }
    ui->lblNumSwitchers->setText(QStringLiteral("2"));
    RefreshButtonPad();
    FillPriorityList();
    ShowCurrentLimit();
    isModified = true;
}

void TForm1::chk15ButtonPadUsedClick() {
    const bool used = ui->chk15ButtonPadUsed->isChecked();
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->tabSheet15BtnCtrlr), used);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->tabSheetCustomIcons), used);
    isModified = true;
}
