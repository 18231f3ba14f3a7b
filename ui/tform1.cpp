#include "tform1.h"

#include <QCloseEvent>
#include <QFont>

#include "balloon_hint.h"
#include "clickable_label.h"
#include "dialogs.h"
#include "ui_frmMain.h"
#include "up_down.h"
#include "window_resources.h"

namespace {

void SetPixelFont(QWidget* widget, const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    widget->setFont(font);
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, QWidget* owner)
    : QWidget(owner), ui(std::make_unique<Ui::TForm1>()), dialogs_(dialogs) {
    LoadWindowResources();
    ui->setupUi(this);
    terminateApplication = [] { QCoreApplication::exit(0); };

    // A fixed-size window with a close button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(620, 356);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    ui->imgOptionsBackground->setPixmap(QPixmap(QStringLiteral(":/ui/background_options.png")));
    ui->imgOutputsBackground->setPixmap(QPixmap(QStringLiteral(":/ui/background_outputs.png")));
    ui->imgPadBackground->setPixmap(QPixmap(QStringLiteral(":/ui/background_pad.png")));
    ui->imgCustomIconsBackground->setPixmap(
        QPixmap(QStringLiteral(":/ui/background_custom_icons.png")));

    const auto pictures = [](std::initializer_list<const char*> names) {
        QStringList paths;
        for (const char* name : names)
            paths << (*name ? QStringLiteral(":/ui/%1.png").arg(QLatin1String(name)) : QString());
        return ImageList(paths);
    };
    vehicleImageList =
        pictures({"vehicle_utv", "vehicle_utv_selected", "vehicle_boat", "vehicle_boat_selected",
                  "vehicle_onroad", "vehicle_onroad_selected"});
    // Pictures 0..4 belong to the pad's keys.
    btnPanelImageList = pictures(
        {"", "", "", "", "", "tile_high", "tile_low", "tile_high_selected", "tile_low_selected"});
    controlButtonList = pictures({"minus_pressed", "minus", "plus_pressed", "plus"});
    menuBtnImageList = pictures({"menu_button", "menu_button_pressed"});
    smallBtnImageList = pictures({"small_button", "small_button_pressed"});
    smallSquareBtnImgList = pictures({"square_button", "square_button_pressed"});

    // Tooltips stay up for 4.5 seconds.
    for (QWidget* child : findChildren<QWidget*>())
        child->setToolTipDuration(4500);

    BalloonHint1 = new BalloonHint(this);
    BalloonHint1->setObjectName(QStringLiteral("BalloonHint1"));
    BalloonHint1->setDelay(200);

    ConnectDocumentCommands();
    SetUpSystemOptionsPage();
    SetUpOutputsPage();
    SetUpHelpHints();
    SetUpButtonPadPage();
    SetUpCustomIconsPage();
    // Every wheel event over the window goes through FormMouseWheel first.
    QCoreApplication::instance()->installEventFilter(this);
    // Last: a style sheet given to a control resets the fonts of everything inside it.
    SetUpPixelFonts();

    selectedOutputSlot = 0;
    selectedModule = 0;
    currentPage = 0;
    selectedButton = 0;
    RefreshButtonPad();
    FillPriorityList();
    ShowCurrentLimit();
}

TForm1::~TForm1() = default;

void TForm1::SetUpPixelFonts() {
    SetPixelFont(this, QStringLiteral("Tahoma"), 11);
    SetPixelFont(ui->PageControl1, QStringLiteral("Arial"), 11);
    for (QWidget* big :
         {static_cast<QWidget*>(ui->lblNumSwitchers), static_cast<QWidget*>(ui->lblCurrentLimit)})
        SetPixelFont(big, QStringLiteral("Arial"), 51);
    for (QWidget* help : {ui->lblPowerStateHelp, ui->lblFunction, ui->lblPriority,
                          ui->lblOpenCircuitTest, ui->lblTimeout, ui->lblMemorisedState})
        SetPixelFont(help, QStringLiteral("Arial"), 16);
    SetPixelFont(ui->lblCurrentPage, QStringLiteral("Arial"), 16, true);
    for (QWidget* box : outputMapChecks)
        SetPixelFont(box, QStringLiteral("Arial"), 9);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is never hidden, so this is its one first showing.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::RefreshAllViews() {
    ui->PageControl1->setCurrentWidget(ui->tabSheetOptions);
    customIconTiles.clear();
    currentPage = 0;
    selectedButton = 0;
    selectedCustomIcon = 0;
    if (configuration.systemSettings.twoModules) {
        ui->udBtnPageSwitcherSelection->setMaximum(1);
        ui->lblNumSwitchers->setText(QStringLiteral("2"));
    } else {
        ui->udBtnPageSwitcherSelection->setMaximum(0);
        ui->lblNumSwitchers->setText(QStringLiteral("1"));
        selectedModule = 0;
    }
    ShowPageLabel();
    ShowPageCountMark();
    RebuildCustomIconPanel();
    RefreshButtonPad();
    ShowCurrentLimit();
    FillPriorityList();
}

void TForm1::RefreshButtonPad() {
    RebuildLibraryPanel();
    DrawPadButtons();
    ShowButtonOutputMap();
}
