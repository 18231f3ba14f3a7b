// The "Outputs" tab: twelve output tiles of one switch module and the six settings of the
// selected output.
#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

#include "outputs_page.h"

#include "balloon_hint.h"
#include "clickable_label.h"
#include "configuration_document.h"
#include "editor_texts.h"
#include "focus_grid.h"
#include "output_slot_map.h"
#include "pixel_font.h"
#include "setting_names.h"
#include "ui_outputs_page.h"
#include "window_resources.h"

namespace {

// Background pictures of the tiles in btnPanelImageList.
constexpr int kHighTile = 5;
constexpr int kLowTile = 6;
constexpr int kSelectedHighTile = 7;
constexpr int kSelectedLowTile = 8;

QString Word(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <std::size_t N>
QStringList Entries(const std::array<std::string_view, N>& texts) {
    QStringList entries;
    for (std::string_view text : texts)
        entries << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return entries;
}

QString TileCaption(unsigned module, unsigned slot) {
    return QString::fromStdString(vnk::OutputName(OutputSlotMap(module, slot)));
}

// The open list is at least as wide as its longest entry.
void FitListToEntries(QComboBox* list) {
    QAbstractItemView* view = list->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + 8);
}

// Selects entry `value`, or none when the list has no such entry; no change handler runs.
void ShowValue(QComboBox* list, int value) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
    // Two functions are wider than any box the panel can hold: the tooltip names them whole.
    list->setToolTip(list->currentText());
}

}  // namespace

OutputsPage::OutputsPage(ConfigurationDocument& document, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::OutputsPage>()), document_(document) {
    ui->setupUi(this);
    SetPictureWhenShown(ui->imgOutputsBackground, QStringLiteral(":/ui/background_outputs.png"));
    // Pictures 0..4 belong to the pad's keys.
    btnPanelImageList = ImageList::FromWindowPictures(
        {"", "", "", "", "", "tile_high", "tile_low", "tile_high_selected", "tile_low_selected"});
    BalloonHint1 = new BalloonHint(this);
    BalloonHint1->setObjectName(QStringLiteral("BalloonHint1"));
    BalloonHint1->setDelay(200);

    ui->panelOutputFunctions->setStyleSheet(
        QStringLiteral("QFrame#panelOutputFunctions { background-color: rgb(169, 169, 169); }"
                       "QLabel { color: rgb(16, 16, 16); }"));
    ui->lblOutputFunctionsHeader->setStyleSheet(
        QStringLiteral("background-color: rgb(237, 28, 36); color: white; font-weight: bold;"));

    outputImages = {ui->imgOutput1, ui->imgOutput2,  ui->imgOutput3,  ui->imgOutput4,
                    ui->imgOutput5, ui->imgOutput6,  ui->imgOutput7,  ui->imgOutput8,
                    ui->imgOutput9, ui->imgOutput10, ui->imgOutput11, ui->imgOutput12};
    for (int slot = 0; slot < 12; ++slot) {
        tilePictures_[slot] = QImage(50, 50, QImage::Format_ARGB32);
        tilePictures_[slot].fill(Qt::transparent);
        tileFontColours_[slot] = slot < 6 ? QColor(128, 128, 128) : QColor(200, 200, 200);
        outputImages[slot]->setProperty("tag", slot);
        // The tiles choose one output among twelve: checkable, the selected one checked.
        outputImages[slot]->setCheckable(true);
        connect(outputImages[slot], &ClickableLabel::clicked, this,
                [this, slot] { imgOutputClick(slot); });
    }
    tileGrid_ = new FocusGrid(4, this);
    tileGrid_->setCells({outputImages.begin(), outputImages.end()});
    SetPictureWhenShown(ui->imgUpArrow, QStringLiteral(":/ui/arrow_up.png"));
    SetPictureWhenShown(ui->Image13, QStringLiteral(":/ui/arrow_down.png"));
    SetPictureWhenShown(ui->imgDecoration, QStringLiteral(":/ui/decoration.png"));
    connect(ui->imgUpArrow, &ClickableLabel::clicked, this, &OutputsPage::imgArrowClick);
    connect(ui->Image13, &ClickableLabel::clicked, this, &OutputsPage::imgArrowClick);

    const QStringList powerStates = Entries(vnk::kPowerStateTexts);
    const QStringList functions = Entries(vnk::kFunctionTexts);
    const QStringList openCircuitTests = Entries(vnk::kOpenCircuitTestTexts);
    const QStringList timeouts = Entries(vnk::kTimeoutTexts);
    const QStringList memorisedStates = Entries(vnk::kMemorisedStateTexts);
    const struct {
        QComboBox* list;
        QStringList entries;
        void (OutputsPage::*change)(int);
    } lists[] = {
        {ui->cbPowerStateHC, powerStates, &OutputsPage::cbPowerStateChange},
        {ui->cbOutputFunctionHC, functions, &OutputsPage::cbOutputFunctionChange},
        {ui->cbPriorityHC, {}, &OutputsPage::cbPriorityChange},
        {ui->cbOpenCircuitTestHC, openCircuitTests, &OutputsPage::cbOpenCircuitTestChange},
        {ui->cbTimeoutHC, timeouts, &OutputsPage::cbTimeoutChange},
        {ui->cbMemoryStateHC, memorisedStates, &OutputsPage::cbMemoryStateChange},
    };
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        const auto& entry = lists[i];
        // Named by the caption beside it; its value is what it shows.
        entry.list->setAccessibleName(Word(vnk::kOutputListLabels[i]));
        // Entries drawn as items of a view, not as menu items, so that the entry under the
        // keyboard wears the style sheet's selection colours.
        entry.list->setItemDelegate(new QStyledItemDelegate(entry.list));
        entry.list->addItems(entry.entries);
        FitListToEntries(entry.list);
        // Only a user's choice is a change; showing a value is not.
        connect(entry.list, &QComboBox::activated, this, entry.change);
    }
    SetUpHelpHints();
    // Last: a style sheet resets the fonts of everything inside its control.
    for (QWidget* help : {ui->lblPowerStateHelp, ui->lblFunction, ui->lblPriority,
                          ui->lblOpenCircuitTest, ui->lblTimeout, ui->lblMemorisedState})
        SetPixelFont(help, QStringLiteral("Arial"), 16);

    connect(&document_, &ConfigurationDocument::changed, this, [this](ConfigurationParts parts) {
        if (parts & ConfigurationPart::ModuleCount) FillPriorityList();
        if (parts &
            (ConfigurationParts(ConfigurationPart::ModuleCount) | ConfigurationPart::Outputs))
            ShowOutputSettings();
    });
    const auto showSelection = [this] {
        DrawOutputTiles();
        ShowOutputSettings();
    };
    connect(&document_, &ConfigurationDocument::selectedModuleChanged, this, showSelection);
    connect(&document_, &ConfigurationDocument::selectedOutputSlotChanged, this, showSelection);
    // Up to date whether shown or not: a screen reader or a test may read the lists any time.
    connect(&document_, &ConfigurationDocument::replaced, this, [this] {
        FillPriorityList();
        ShowOutputSettings();
        DrawOutputTiles();
    });
    FillPriorityList();
    // The pictures are drawn when the page first shows; the names are there before.
    NameOutputTiles();
}

void OutputsPage::NameOutputTiles() {
    for (int slot = 0; slot < 12; ++slot) {
        outputImages[slot]->setAccessibleName(TileCaption(document_.selectedModule(), slot));
        outputImages[slot]->setChecked(slot == static_cast<int>(selectedOutputSlot()));
    }
}

OutputsPage::~OutputsPage() = default;

unsigned OutputsPage::selectedOutputSlot() const {
    return document_.selectedOutputSlot();
}

int OutputsPage::SelectedOutput() const {
    return OutputSlotMap(document_.selectedModule(), document_.selectedOutputSlot());
}

void OutputsPage::FillPriorityList() {
    QComboBox* list = ui->cbPriorityHC;
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(-1);
    list->clear();
    const bool two = document_.configuration().systemSettings.twoModules != 0;
    for (int rank = 0; rank < (two ? 24 : 12); ++rank)
        list->addItem(QString::fromStdString(vnk::PriorityLevelText(rank, two)));
    FitListToEntries(list);
    list->setCurrentIndex(-1);
}

void OutputsPage::DrawOutputTiles() {
    // Drawn in the screen's pixels, so the captions are as sharp as any other text.
    const double dpr = devicePixelRatio();
    for (unsigned slot = 0; slot < 12; ++slot) {
        QImage& picture = tilePictures_[slot];
        if (picture.devicePixelRatio() != dpr) {
            picture = QImage(QSize(qRound(50 * dpr), qRound(50 * dpr)), QImage::Format_ARGB32);
            picture.setDevicePixelRatio(dpr);
        }
        picture.fill(QColor(64, 64, 64));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        font.setStyleStrategy(QFont::PreferAntialias);
        painter.setFont(font);
        const bool high = slot < 6;
        const bool selected = slot == document_.selectedOutputSlot();
        const int background = selected ? (high ? kSelectedHighTile : kSelectedLowTile)
                                        : (high ? kHighTile : kLowTile);
        painter.drawPixmap(0, 0, btnPanelImageList.at(background, dpr));
        painter.setPen(selected ? QColor(255, 0, 0) : tileFontColours_[slot]);
        painter.drawText(QRect(0, 0, 50, 50), Qt::AlignCenter | Qt::TextSingleLine,
                         TileCaption(document_.selectedModule(), slot));
    }
    for (int slot = 0; slot < 12; ++slot) {
        outputImages[slot]->setPixmap(QPixmap::fromImage(tilePictures_[slot]));
        outputImages[slot]->setText(QString());
    }
    NameOutputTiles();
}

void OutputsPage::ShowOutputSettings() {
    const vnk::OutputSettings& o =
        document_.configuration().systemSettings.outputs[SelectedOutput()];
    ShowValue(ui->cbPowerStateHC, o.powerState);
    ShowValue(ui->cbOutputFunctionHC, o.function);
    ShowValue(ui->cbPriorityHC, o.priority);
    ShowValue(ui->cbOpenCircuitTestHC, o.openCircuitTestOff);
    ShowValue(ui->cbTimeoutHC, o.timeout);
    ShowValue(ui->cbMemoryStateHC, o.memorisedState);
    // Timeout and memorised state belong to latched outputs; a function of 8 counts as momentary.
    if (o.function >= 5) {
        ui->cbTimeoutHC->setEnabled(false);
        ui->cbMemoryStateHC->setEnabled(false);
    } else {
        ui->cbTimeoutHC->setEnabled(true);
        ui->cbMemoryStateHC->setEnabled(o.powerState == 0);
    }
}

void OutputsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // tabSheetHighCurrentShow
    ShowOutputSettings();
    DrawOutputTiles();
}

void OutputsPage::imgOutputClick(int slot) {
    // The document announces the selection; the tiles and lists follow it.
    document_.setSelectedOutputSlot(static_cast<unsigned>(slot));
}

void OutputsPage::imgArrowClick() {
    if (document_.configuration().systemSettings.twoModules == 0) return;
    document_.setSelectedModule(1 - document_.selectedModule());
    document_.setSelectedOutputSlot(0);
}

void OutputsPage::Chosen(bool changed) {
    if (!changed) document_.markModified();
}

void OutputsPage::cbPowerStateChange(int index) {
    Chosen(document_.setOutputSetting(SelectedOutput(),
                                      ConfigurationDocument::OutputField::PowerState, index));
}

void OutputsPage::cbOutputFunctionChange(int index) {
    Chosen(document_.setOutputSetting(SelectedOutput(),
                                      ConfigurationDocument::OutputField::Function, index));
}

void OutputsPage::cbPriorityChange(int index) {
    Chosen(document_.setOutputPriority(SelectedOutput(), index));
}

void OutputsPage::cbOpenCircuitTestChange(int index) {
    Chosen(document_.setOutputSetting(SelectedOutput(),
                                      ConfigurationDocument::OutputField::OpenCircuitTest, index));
}

void OutputsPage::cbTimeoutChange(int index) {
    Chosen(document_.setOutputSetting(SelectedOutput(), ConfigurationDocument::OutputField::Timeout,
                                      index));
}

void OutputsPage::cbMemoryStateChange(int index) {
    Chosen(document_.setOutputSetting(SelectedOutput(),
                                      ConfigurationDocument::OutputField::MemorisedState, index));
}
