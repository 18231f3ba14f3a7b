// The "Corvane Units" tab: the number of switch modules and the system current limit.
#include "system_options_page.h"

#include <QCheckBox>
#include <QTimer>

#include <utility>

#include "configuration_document.h"
#include "editor_texts.h"
#include "picture_button.h"
#include "pixel_font.h"
#include "ui_system_options_page.h"
#include "window_resources.h"

namespace {

struct Preset {
    int step;
    int normal;
    int selected;
    std::string_view name;
};
constexpr Preset kUtv{vnk::kVehiclePresets[0].step, 0, 1, vnk::kVehiclePresets[0].name};
constexpr Preset kBoat{vnk::kVehiclePresets[1].step, 2, 3, vnk::kVehiclePresets[1].name};
constexpr Preset kOnRoad{vnk::kVehiclePresets[2].step, 4, 5, vnk::kVehiclePresets[2].name};

void PaintPanel(QWidget* body, QWidget* header) {
    body->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: rgb(169, 169, 169); }"
                                       "QLabel { color: rgb(16, 16, 16); }")
                            .arg(body->objectName()));
    header->setStyleSheet(
        QStringLiteral("background-color: rgb(237, 28, 36); color: white; font-weight: bold;"));
}

}  // namespace

SystemOptionsPage::SystemOptionsPage(ConfigurationDocument& document, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::SystemOptionsPage>()), document_(document) {
    ui->setupUi(this);
    SetPictureWhenShown(ui->imgOptionsBackground, QStringLiteral(":/ui/background_options.png"));
    vehicleImageList = ImageList::FromWindowPictures({"vehicle_utv", "vehicle_utv_selected",
                                                      "vehicle_boat", "vehicle_boat_selected",
                                                      "vehicle_onroad", "vehicle_onroad_selected"});
    controlButtonList =
        ImageList::FromWindowPictures({"minus_pressed", "minus", "plus_pressed", "plus"});
    menuBtnImageList = ImageList::FromWindowPictures({"menu_button", "menu_button_pressed"});

    for (PictureButton* button : {ui->btnNew, ui->btnLoad, ui->btnSaveAs, ui->btnQuit})
        button->setPictures(&menuBtnImageList, 0, 1);
    connect(ui->btnNew, &PictureButton::clicked, this, &SystemOptionsPage::newRequested);
    connect(ui->btnLoad, &PictureButton::clicked, this, &SystemOptionsPage::loadRequested);
    connect(ui->btnSaveAs, &PictureButton::clicked, this, &SystemOptionsPage::saveAsRequested);
    connect(ui->btnQuit, &PictureButton::clicked, this, &SystemOptionsPage::quitRequested);
    SetUpRecentFilesMenu();
    smallBtnImageList = ImageList::FromWindowPictures({"small_button", "small_button_pressed"});
    ui->btnSheet->setPictures(&smallBtnImageList, 0, 1);
    connect(ui->btnSheet, &PictureButton::clicked, this, [this] {
        emit sheetRequested(ui->btnSheet->mapToGlobal(QPoint(0, ui->btnSheet->height())));
    });

    PaintPanel(ui->panelSwitchModules, ui->lblSwitchModulesHeader);
    PaintPanel(ui->panelCurrentLimit, ui->lblCurrentLimitHeader);
    for (QLabel* big : {ui->lblNumSwitchers, ui->lblCurrentLimit})
        big->setStyleSheet(QStringLiteral("color: white;"));

    for (PictureButton* minus : {ui->btnLessSwitchers, ui->btnLowerCurrentLimit})
        minus->setPictures(&controlButtonList, 1, 0);
    for (PictureButton* plus : {ui->btnMoreSwitchers, ui->btnIncreaseCurrentLimit})
        plus->setPictures(&controlButtonList, 3, 2);
    // The presets are pictures only; assistive tools hear their names, and which one is in force.
    for (const auto& [button, preset] :
         {std::pair{ui->btnUtvCurrent, kUtv}, std::pair{ui->btnBoatCurrent, kBoat},
          std::pair{ui->btnOnRoadCurrent, kOnRoad}}) {
        button->setPictures(&vehicleImageList, preset.normal, preset.normal);
        button->setAccessibleName(
            QString::fromUtf8(preset.name.data(), static_cast<qsizetype>(preset.name.size())));
        button->setCheckable(true);
    }

    connect(ui->btnUtvCurrent, &PictureButton::clicked, this,
            &SystemOptionsPage::btnUtvCurrentClick);
    connect(ui->btnBoatCurrent, &PictureButton::clicked, this,
            &SystemOptionsPage::btnBoatCurrentClick);
    connect(ui->btnOnRoadCurrent, &PictureButton::clicked, this,
            &SystemOptionsPage::btnOnRoadCurrentClick);
    connect(ui->btnLowerCurrentLimit, &PictureButton::clicked, this,
            &SystemOptionsPage::btnLowerCurrentLimitClick);
    connect(ui->btnIncreaseCurrentLimit, &PictureButton::clicked, this,
            &SystemOptionsPage::btnIncreaseCurrentLimitClick);
    connect(ui->btnLessSwitchers, &PictureButton::clicked, this,
            &SystemOptionsPage::btnLessSwitchersClick);
    connect(ui->btnMoreSwitchers, &PictureButton::clicked, this,
            &SystemOptionsPage::btnMoreSwitchersClick);
    connect(ui->chk15ButtonPadUsed, &QCheckBox::toggled, this,
            &SystemOptionsPage::chk15ButtonPadUsedClick);

    // Last: a style sheet resets the fonts of everything inside its control.
    for (QWidget* big :
         {static_cast<QWidget*>(ui->lblNumSwitchers), static_cast<QWidget*>(ui->lblCurrentLimit)})
        SetPixelFont(big, QStringLiteral("Arial"), 51);
    // The headers keep the window's face, bold.
    for (QWidget* header : {ui->lblSwitchModulesHeader, ui->lblCurrentLimitHeader})
        SetPixelFont(header, QStringLiteral("Tahoma"), 12, true);

    connect(&document_, &ConfigurationDocument::changed, this, [this](ConfigurationParts parts) {
        if (parts & ConfigurationPart::ModuleCount) ShowModuleCount();
        if (parts &
            (ConfigurationParts(ConfigurationPart::ModuleCount) | ConfigurationPart::CurrentLimit))
            ShowCurrentLimit();
    });
    connect(&document_, &ConfigurationDocument::replaced, this, [this] {
        ShowModuleCount();
        ShowCurrentLimit();
    });
    ShowModuleCount();
    ShowCurrentLimit();
}

SystemOptionsPage::~SystemOptionsPage() = default;

void SystemOptionsPage::SetUpRecentFilesMenu() {
    PictureButton* load = ui->btnLoad;
    load->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(load, &QWidget::customContextMenuRequested, this,
            [this, load](const QPoint& at) { emit recentFilesRequested(load->mapToGlobal(at)); });
    // Held down for a moment, the button offers the list instead of the open dialog.
    auto* hold = new QTimer(this);
    hold->setObjectName(QStringLiteral("tmrLoadHeld"));
    hold->setSingleShot(true);
    hold->setInterval(600);
    connect(load, &PictureButton::pressed, hold, qOverload<>(&QTimer::start));
    connect(load, &PictureButton::released, hold, &QTimer::stop);
    connect(hold, &QTimer::timeout, this, [this, load] {
        if (!load->isDown()) return;
        load->setDown(false);  // the release that follows is no click
        emit recentFilesRequested(load->mapToGlobal(QPoint(0, load->height())));
    });
}

void SystemOptionsPage::ShowModuleCount() {
    ui->lblNumSwitchers->setText(document_.configuration().systemSettings.twoModules == 1
                                     ? QStringLiteral("2")
                                     : QStringLiteral("1"));
}

void SystemOptionsPage::ShowCurrentLimit() {
    const int step = document_.configuration().systemSettings.currentLimitStep;
    for (const auto& [button, preset] :
         {std::pair{ui->btnUtvCurrent, kUtv}, std::pair{ui->btnBoatCurrent, kBoat},
          std::pair{ui->btnOnRoadCurrent, kOnRoad}}) {
        button->setPicture(step == preset.step ? preset.selected : preset.normal);
        button->setChecked(step == preset.step);
    }
    ui->lblCurrentLimit->setText(QString::number(80 + 10 * step) + QLatin1Char('A'));
}

void SystemOptionsPage::btnUtvCurrentClick() {
    ChoosePreset(kUtv.step);
}

void SystemOptionsPage::btnBoatCurrentClick() {
    ChoosePreset(kBoat.step);
}

void SystemOptionsPage::btnOnRoadCurrentClick() {
    ChoosePreset(kOnRoad.step);
}

void SystemOptionsPage::ChoosePreset(int step) {
    // A preset counts as a change even when the step already had its value.
    if (!document_.setCurrentLimitStep(step)) document_.markModified();
    // A click toggles a checkable button; the one in force stays the one checked.
    ShowCurrentLimit();
}

void SystemOptionsPage::btnLowerCurrentLimitClick() {
    const int step = document_.configuration().systemSettings.currentLimitStep;
    if (step > 0) document_.setCurrentLimitStep(step - 1);
}

void SystemOptionsPage::btnIncreaseCurrentLimitClick() {
    const vnk::SystemConfiguration& configuration = document_.configuration();
    const int step = configuration.systemSettings.currentLimitStep;
    if (step < configuration.MaxCurrentLimitStep()) document_.setCurrentLimitStep(step + 1);
}

void SystemOptionsPage::btnLessSwitchersClick() {
    // Also a change at one module already.
    if (!document_.setTwoModules(false)) document_.markModified();
    // Module 1 with its first output, whatever was shown before.
    document_.setSelectedModule(0);
    document_.setSelectedOutputSlot(0);
}

void SystemOptionsPage::btnMoreSwitchersClick() {
    if (!document_.setTwoModules(true)) document_.markModified();
}

void SystemOptionsPage::chk15ButtonPadUsedClick() {
    emit padTabsShown(ui->chk15ButtonPadUsed->isChecked());
    document_.markModified();
}
