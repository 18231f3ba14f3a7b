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
#include "keep_tool_tips_up.h"
#include "page_made_when_shown.h"
#include "pixel_font.h"
#include "ui_outputs_page.h"
#include "window_resources.h"
#include "words.h"

namespace {

// Background pictures of the tiles in btnPanelImageList.
constexpr int kHighTile = 5;
constexpr int kLowTile = 6;
constexpr int kSelectedHighTile = 7;
constexpr int kSelectedLowTile = 8;

// The open list is at least as wide as its longest entry.
void FitListToEntries(QComboBox* list) {
    QAbstractItemView* view = list->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + 8);
}

// Gives the list the state's entries when they differ (the priority levels follow the module
// count) and selects the state's entry, or none; no change handler runs.
void ShowList(QComboBox* list, const vnk::editor::OutputListState& state) {
    const QSignalBlocker quiet(list);
    QStringList entries;
    for (const std::string& entry : state.entries)
        entries << Words(entry);
    bool same = list->count() == entries.size();
    for (int i = 0; same && i < list->count(); ++i)
        same = list->itemText(i) == entries[i];
    if (!same) {
        list->setCurrentIndex(-1);
        list->clear();
        list->addItems(entries);
        FitListToEntries(list);
    }
    list->setCurrentIndex(state.selected);
    // Two functions are wider than any box the panel can hold: the tooltip names them whole.
    list->setToolTip(Words(state.selectedText));
    list->setEnabled(state.enabled);
}

}  // namespace

OutputsPage::OutputsPage(ConfigurationDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("tabSheetHighCurrent"));
}

bool OutputsPage::Build() {
    if (ui) return false;
    ui = std::make_unique<Ui::OutputsPage>();
    const QRect place = geometry();
    // The panels' style sheets are in the form, given to each panel before the controls inside
    // it are made: given afterwards, they would restyle every control inside again.
    ui->setupUi(this);
    setGeometry(place);
    SetPictureWhenShown(ui->imgOutputsBackground, QStringLiteral(":/ui/background_outputs.png"));
    // Pictures 0..4 belong to the pad's keys.
    btnPanelImageList = ImageList::FromWindowPictures(
        {"", "", "", "", "", "tile_high", "tile_low", "tile_high_selected", "tile_low_selected"});
    BalloonHint1 = new BalloonHint(this);
    BalloonHint1->setObjectName(QStringLiteral("BalloonHint1"));
    BalloonHint1->setDelay(200);

    outputImages = {ui->imgOutput1, ui->imgOutput2,  ui->imgOutput3,  ui->imgOutput4,
                    ui->imgOutput5, ui->imgOutput6,  ui->imgOutput7,  ui->imgOutput8,
                    ui->imgOutput9, ui->imgOutput10, ui->imgOutput11, ui->imgOutput12};
    for (int slot = 0; slot < 12; ++slot) {
        tilePictures_[slot] = QImage(50, 50, QImage::Format_ARGB32);
        tilePictures_[slot].fill(Qt::transparent);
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

    const vnk::editor::OutputsPageState state = document_.session().outputsPage();
    const auto lists = Lists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        QComboBox* list = lists[i];
        // Named by the caption beside it; its value is what it shows.
        list->setAccessibleName(Words(state.lists[i].label));
        // Entries drawn as items of a view, not as menu items, so that the entry under the
        // keyboard wears the style sheet's selection colours.
        list->setItemDelegate(new QStyledItemDelegate(list));
        ShowList(list, state.lists[i]);
        // Only a user's choice is a change; showing a value is not.
        const auto field = static_cast<vnk::editor::OutputField>(i);
        connect(list, &QComboBox::activated, this,
                [this, field](int index) { document_.chooseOutputEntry(field, index); });
    }
    ShowWords();
    SetUpHelpHints();
    // Last: a style sheet resets the fonts of everything inside its control.
    for (QWidget* help : {ui->lblPowerStateHelp, ui->lblFunction, ui->lblPriority,
                          ui->lblOpenCircuitTest, ui->lblTimeout, ui->lblMemorisedState})
        SetPixelFont(help, QStringLiteral("Arial"), 16);

    connect(&document_, &ConfigurationDocument::changed, this, [this](ConfigurationParts parts) {
        if (parts & (vnk::editor::kModuleCount | vnk::editor::kOutputs)) ShowOutputSettings();
    });
    const auto showSelection = [this] {
        DrawOutputTiles();
        ShowOutputSettings();
    };
    connect(&document_, &ConfigurationDocument::selectedModuleChanged, this, showSelection);
    connect(&document_, &ConfigurationDocument::selectedOutputSlotChanged, this, showSelection);
    // Up to date whether shown or not: a screen reader or a test may read the lists any time.
    connect(&document_, &ConfigurationDocument::replaced, this, showSelection);
    // The pictures are drawn when the page first shows; the names are there before.
    NameOutputTiles(state);
    KeepToolTipsUp(this);
    ShowControlsMadeLate(this);
    return true;
}

std::array<QComboBox*, vnk::editor::kOutputFieldCount> OutputsPage::Lists() const {
    return {ui->cbPowerStateHC,      ui->cbOutputFunctionHC, ui->cbPriorityHC,
            ui->cbOpenCircuitTestHC, ui->cbTimeoutHC,        ui->cbMemoryStateHC};
}

void OutputsPage::ShowWords() {
    ui->lblOutputFunctionsHeader->setText(Words(vnk::kOutputFunctionsHeader));
    QLabel* const captions[] = {ui->lblPowerStateCaption, ui->lblFunctionCaption,
                                ui->lblPriorityCaption,   ui->lblOpenCircuitTestCaption,
                                ui->lblTimeoutCaption,    ui->lblMemoryStateCaption};
    for (std::size_t i = 0; i < std::size(captions); ++i)
        captions[i]->setText(Words(vnk::kOutputListLabels[i]));
    ui->imgUpArrow->setAccessibleName(Words(vnk::kPreviousModuleName));
    ui->Image13->setAccessibleName(Words(vnk::kNextModuleName));
}

void OutputsPage::NameOutputTiles(const vnk::editor::OutputsPageState& state) {
    for (const vnk::editor::OutputTileState& tile : state.tiles) {
        outputImages[tile.slot]->setAccessibleName(Words(tile.caption));
        outputImages[tile.slot]->setChecked(tile.selected);
    }
}

OutputsPage::~OutputsPage() = default;

unsigned OutputsPage::selectedOutputSlot() const {
    return document_.selectedOutputSlot();
}

void OutputsPage::DrawOutputTiles() {
    const vnk::editor::OutputsPageState state = document_.session().outputsPage();
    // Drawn in the screen's pixels, so the captions are as sharp as any other text.
    const double dpr = devicePixelRatio();
    for (const vnk::editor::OutputTileState& tile : state.tiles) {
        QImage& picture = tilePictures_[tile.slot];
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
        const int background = tile.selected ? (tile.high ? kSelectedHighTile : kSelectedLowTile)
                                             : (tile.high ? kHighTile : kLowTile);
        painter.drawPixmap(0, 0, btnPanelImageList.at(background, dpr));
        painter.setPen(tile.selected ? QColor(255, 0, 0)
                       : tile.high   ? QColor(128, 128, 128)
                                     : QColor(200, 200, 200));
        painter.drawText(QRect(0, 0, 50, 50), Qt::AlignCenter | Qt::TextSingleLine,
                         Words(tile.caption));
    }
    for (int slot = 0; slot < 12; ++slot) {
        outputImages[slot]->setPixmap(QPixmap::fromImage(tilePictures_[slot]));
        outputImages[slot]->setText(QString());
    }
    NameOutputTiles(state);
}

void OutputsPage::ShowOutputSettings() {
    const vnk::editor::OutputsPageState state = document_.session().outputsPage();
    const auto lists = Lists();
    for (std::size_t i = 0; i < lists.size(); ++i)
        ShowList(lists[i], state.lists[i]);
}

void OutputsPage::showEvent(QShowEvent* event) {
    Build();
    QWidget::showEvent(event);
    // tabSheetHighCurrentShow
    ShowOutputSettings();
    DrawOutputTiles();
}

void OutputsPage::imgOutputClick(int slot) {
    // The session keeps the selection; the tiles and lists follow its announcement.
    document_.setSelectedOutputSlot(static_cast<unsigned>(slot));
}

void OutputsPage::imgArrowClick() {
    document_.turnOutputsModule();
}
