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
#include "wiring_texts.h"
#include "words.h"

namespace {

// The presets' pictures in vehicleImageList, in the order of the session's presets.
struct PresetPictures {
    // Index into vehicleImageList while the preset is not in force.
    int normal;
    int selected;
};
// The indices follow the order in which the constructor names the pictures: entry 1, the boat,
// takes picture 2 when normal and 3 when selected. Reordering either list without the other puts
// wrong pictures on the buttons.
constexpr PresetPictures kPresetPictures[] = {{0, 1}, {2, 3}, {4, 5}};

}  // namespace

// Order matters here: the form comes first because everything else reaches into its controls, each
// picture list is filled before buttons are pointed at it, and ShowUnits runs last to fill in what
// the session holds.
SystemOptionsPage::SystemOptionsPage(ConfigurationDocument& document, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::SystemOptionsPage>()), document_(document) {
    ui->setupUi(this);
    SetPictureWhenShown(ui->imgOptionsBackground, QStringLiteral(":/ui/background_options.png"));
    vehicleImageList = ImageList::FromWindowPictures({"vehicle_utv", "vehicle_utv_selected",
                                                      "vehicle_boat", "vehicle_boat_selected",
                                                      "vehicle_onroad", "vehicle_onroad_selected"});
    // The pressed picture comes first in each pair, so the buttons below take 1, 0 and 3, 2 where
    // the menu buttons take 0, 1.
    controlButtonList =
        ImageList::FromWindowPictures({"minus_pressed", "minus", "plus_pressed", "plus"});
    menuBtnImageList = ImageList::FromWindowPictures({"menu_button", "menu_button_pressed"});

    for (PictureButton* button : {ui->btnNew, ui->btnLoad, ui->btnSaveAs, ui->btnQuit})
        button->setPictures(&menuBtnImageList, 0, 1);
    // These four clicks are passed straight on as the page's own signals; the document is not
    // touched here.
    connect(ui->btnNew, &PictureButton::clicked, this, &SystemOptionsPage::newRequested);
    connect(ui->btnLoad, &PictureButton::clicked, this, &SystemOptionsPage::loadRequested);
    connect(ui->btnSaveAs, &PictureButton::clicked, this, &SystemOptionsPage::saveAsRequested);
    connect(ui->btnQuit, &PictureButton::clicked, this, &SystemOptionsPage::quitRequested);
    SetUpRecentFilesMenu();
    smallBtnImageList = ImageList::FromWindowPictures({"small_button", "small_button_pressed"});
    ui->btnSheet->setPictures(&smallBtnImageList, 0, 1);
    // The point is the button's lower left corner on the screen, worked out at each click so that
    // it is right after the window has moved.
    connect(ui->btnSheet, &PictureButton::clicked, this, [this] {
        emit sheetRequested(ui->btnSheet->mapToGlobal(QPoint(0, ui->btnSheet->height())));
    });
    ui->btnWiring->setPictures(&smallBtnImageList, 0, 1);
    ui->btnWiring->setToolTip(Words(vnk::wiring::kWiringCommandHint));
    connect(ui->btnWiring, &PictureButton::clicked, this, &SystemOptionsPage::wiringRequested);

    for (PictureButton* minus : {ui->btnLessSwitchers, ui->btnLowerCurrentLimit})
        minus->setPictures(&controlButtonList, 1, 0);
    for (PictureButton* plus : {ui->btnMoreSwitchers, ui->btnIncreaseCurrentLimit})
        plus->setPictures(&controlButtonList, 3, 2);
    // The presets are pictures only; assistive tools hear their names, and which one is in force.
    const auto presets = PresetButtons();
    // Read here for the names only; which preset is in force is shown by ShowUnits at the end of
    // the constructor.
    const vnk::editor::UnitsPageState state = document_.session().unitsPage();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // Both pictures are the same, so pressing a preset does not change its look; ShowUnits
        // swaps in the selected picture.
        presets[i]->setPictures(&vehicleImageList, kPresetPictures[i].normal,
                                kPresetPictures[i].normal);
        presets[i]->setAccessibleName(Words(state.presets[i].name));
        presets[i]->setCheckable(true);
        // The index is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(presets[i], &PictureButton::clicked, this,
                [this, i] { ChoosePreset(static_cast<int>(i)); });
    }
    connect(ui->btnLowerCurrentLimit, &PictureButton::clicked, this,
            &SystemOptionsPage::btnLowerCurrentLimitClick);
    connect(ui->btnIncreaseCurrentLimit, &PictureButton::clicked, this,
            &SystemOptionsPage::btnIncreaseCurrentLimitClick);
    connect(ui->btnLessSwitchers, &PictureButton::clicked, this,
            &SystemOptionsPage::btnLessSwitchersClick);
    connect(ui->btnMoreSwitchers, &PictureButton::clicked, this,
            &SystemOptionsPage::btnMoreSwitchersClick);
    // Connected after setupUi, so the box's starting state in the form does not mark the document
    // modified.
    connect(ui->chk15ButtonPadUsed, &QCheckBox::toggled, this,
            &SystemOptionsPage::chk15ButtonPadUsedClick);

    // Last: a style sheet resets the fonts of everything inside its control.
    for (QWidget* big :
         {static_cast<QWidget*>(ui->lblNumSwitchers), static_cast<QWidget*>(ui->lblCurrentLimit)})
        SetPixelFont(big, QStringLiteral("Arial"), 51);
    // The headers keep the window's face, bold.
    for (QWidget* header : {ui->lblSwitchModulesHeader, ui->lblCurrentLimitHeader})
        SetPixelFont(header, QStringLiteral("Tahoma"), 12, true);

    ShowWords();
    // The parts are bit flags: a change that carries neither the module count nor the current
    // limit leaves this page as it is.
    connect(&document_, &ConfigurationDocument::changed, this, [this](ConfigurationParts parts) {
        if (parts & (vnk::editor::kModuleCount | vnk::editor::kCurrentLimit)) ShowUnits();
    });
    connect(&document_, &ConfigurationDocument::replaced, this, &SystemOptionsPage::ShowUnits);
    ShowUnits();
}

// Defined here, where the generated form class is complete; the header only declares it, and
// unique_ptr needs the whole type to delete it.
SystemOptionsPage::~SystemOptionsPage() = default;

// Two gestures on the load button end in the same signal: a right-click gives the pointer's
// position, a hold gives the button's lower left corner.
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
    // QTimer::start has several overloads; this picks the one without arguments, which uses the
    // interval set above.
    connect(load, &PictureButton::pressed, hold, qOverload<>(&QTimer::start));
    // A press let go after 200 ms, say, stops the timer before its 600 ms are up and stays an
    // ordinary click.
    connect(load, &PictureButton::released, hold, &QTimer::stop);
    connect(hold, &QTimer::timeout, this, [this, load] {
        if (!load->isDown()) return;
        // Done before the signal goes out, because a directly connected slot runs inside the emit
        // and the button would stay drawn as pressed until it returned.
        load->setDown(false);  // the release that follows is no click
        emit recentFilesRequested(load->mapToGlobal(QPoint(0, load->height())));
    });
}

// One index serves this array, kPresetPictures and the session's presets, so all three must keep
// the same order.
std::array<PictureButton*, 3> SystemOptionsPage::PresetButtons() const {
    return {ui->btnUtvCurrent, ui->btnBoatCurrent, ui->btnOnRoadCurrent};
}

void SystemOptionsPage::ShowWords() {
    const std::pair<QWidget*, std::string_view> names[] = {
        {ui->btnLessSwitchers, vnk::kFewerModulesName},
        {ui->btnMoreSwitchers, vnk::kMoreModulesName},
        {ui->btnLowerCurrentLimit, vnk::kLowerCurrentLimitName},
        {ui->btnIncreaseCurrentLimit, vnk::kRaiseCurrentLimitName},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(Words(name));
    const std::pair<QLabel*, std::string_view> captions[] = {
        {ui->lblSwitchModulesHeader, vnk::kSwitchModulesHeader},
        {ui->lblCurrentLimitHeader, vnk::kCurrentLimitHeader},
        {ui->lblVehicleNote, vnk::kPresetNote},
        {ui->lblCurrentLimitCaption, vnk::kCurrentLimitCaption},
    };
    for (const auto& [label, caption] : captions)
        label->setText(Words(caption));
    const std::pair<PictureButton*, std::string_view> commands[] = {
        {ui->btnNew, vnk::kNewCommand},
        {ui->btnLoad, vnk::kLoadCommand},
        {ui->btnSaveAs, vnk::kSaveAsCommand},
        {ui->btnSheet, vnk::kSheetCommand},
        {ui->btnWiring, vnk::wiring::kWiringCommand},
    };
    for (const auto& [button, command] : commands)
        button->setText(Words(command));
}

// Sets every preset, chosen or not, so the former one loses its mark: going from the first to the
// second, button 0 returns to picture 0 and button 1 gets picture 3. Calling setChecked here does
// not lead back to ChoosePreset, which listens to clicked and not to toggled.
void SystemOptionsPage::ShowUnits() {
    const vnk::editor::UnitsPageState state = document_.session().unitsPage();
    ui->lblNumSwitchers->setText(Words(state.moduleCountText));
    const auto presets = PresetButtons();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const bool chosen = state.presets[i].chosen;
        presets[i]->setPicture(chosen ? kPresetPictures[i].selected : kPresetPictures[i].normal);
        presets[i]->setChecked(chosen);
    }
    ui->lblCurrentLimit->setText(Words(state.currentLimitText));
}

// Redraws directly instead of waiting for the document's changed signal, so the check mark is put
// right even if the choice changes nothing.
void SystemOptionsPage::ChoosePreset(int index) {
    document_.choosePreset(index);
    // A click toggles a checkable button; the one in force stays the one checked.
    ShowUnits();
}

// Like the three handlers below, this only asks the document; the number on the page follows when
// changed arrives with the matching part.
void SystemOptionsPage::btnLowerCurrentLimitClick() {
    document_.lowerCurrentLimit();
}

void SystemOptionsPage::btnIncreaseCurrentLimitClick() {
    document_.raiseCurrentLimit();
}

void SystemOptionsPage::btnLessSwitchersClick() {
    document_.fewerModules();
}

void SystemOptionsPage::btnMoreSwitchersClick() {
    document_.moreModules();
}

// Runs whichever way the box is switched, and both ways count as a modification of the document.
void SystemOptionsPage::chk15ButtonPadUsedClick() {
    emit padTabsShown(ui->chk15ButtonPadUsed->isChecked());
    document_.markModified();
}
