// The "Outputs" tab: twelve output tiles of one switch module and the six settings of the
// selected output.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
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
#include "typed_field.h"
#include "ui_outputs_page.h"
#include "window_resources.h"
#include "words.h"

namespace {

// Background pictures of the tiles in btnPanelImageList.
constexpr int kHighTile = 5;
constexpr int kLowTile = 6;
constexpr int kSelectedHighTile = 7;
constexpr int kSelectedLowTile = 8;
// The room a name has under a tile's caption.
constexpr int kTileNameWidth = 46;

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

void SetIfOther(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);
}

QFont TileNameFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(7);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The tile's caption, and under it what the output powers, shortened to the tile's width.
void DrawTileWords(QPainter& painter, const vnk::editor::OutputTileState& tile) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    if (tile.loadName.empty()) {
        painter.drawText(QRect(0, 0, 50, 50), Qt::AlignCenter | Qt::TextSingleLine,
                         Words(tile.caption));
        return;
    }
    painter.drawText(QRect(0, 4, 50, 24), Qt::AlignCenter | Qt::TextSingleLine,
                     Words(tile.caption));
    // On a dark band over the tile's picture, so that the name reads against it.
    const QRect band(2, 31, 46, 13);
    painter.fillRect(band, QColor(0, 0, 0, 170));
    painter.setFont(TileNameFont());
    painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine,
                     OutputsPage::TileName(Words(tile.loadName)));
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
    const auto fields = PlanFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QLineEdit* field = fields[i];
        const QString name = Words(state.plan.fields[i].field);
        new TypedField(field, [this, field, name](const QString& typed) {
            CommitPlanText(field, name, typed);
        });
    }
    const auto checks = PlanChecks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const QString name = Words(state.plan.checks[i].field);
        connect(checks[i], &QCheckBox::clicked, this, [this, name](bool checked) {
            document_.setOutputPlanCheck(planOutput_, name, checked);
        });
    }
    ui->lblPlanRefusal->hide();
    ShowPlan(true);
    // Last: a style sheet resets the fonts of everything inside its control.
    for (QWidget* help : {ui->lblPowerStateHelp, ui->lblFunction, ui->lblPriority,
                          ui->lblOpenCircuitTest, ui->lblTimeout, ui->lblMemorisedState})
        SetPixelFont(help, QStringLiteral("Arial"), 16);
    // Five lines of figures in the room above the tiles.
    SetPixelFont(ui->lblPlanResults, QStringLiteral("Arial"), 10);

    connect(&document_, &ConfigurationDocument::changed, this, [this](ConfigurationParts parts) {
        if (parts & (vnk::editor::kModuleCount | vnk::editor::kOutputs)) ShowOutputSettings();
        if (parts &
            (vnk::editor::kWiring | vnk::editor::kCurrentLimit | vnk::editor::kModuleCount)) {
            DrawOutputTiles();
            ShowPlan();
        }
    });
    const auto showSelection = [this] {
        DrawOutputTiles();
        ShowOutputSettings();
        ShowPlan(true);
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
        ClickableLabel* image = outputImages[tile.slot];
        // "High 1 · Light bar": whole here, however short the tile draws it.
        const QString name = Words(tile.fullName.empty() ? tile.caption : tile.fullName);
        if (image->accessibleName() != name) image->setAccessibleName(name);
        const QString balloon = tile.loadName.empty() ? QString() : name;
        if (image->toolTip() != balloon) image->setToolTip(balloon);
        image->setChecked(tile.selected);
    }
}

std::array<QLineEdit*, 3> OutputsPage::PlanFields() const {
    return {ui->edPlanName, ui->edPlanLoad, ui->edPlanRun};
}

std::array<QLabel*, 3> OutputsPage::PlanFieldLabels() const {
    return {ui->lblPlanName, ui->lblPlanLoad, ui->lblPlanRun};
}

std::array<QCheckBox*, 2> OutputsPage::PlanChecks() const {
    return {ui->cbPlanCritical, ui->cbPlanEngineSpace};
}

void OutputsPage::ShowPlan(bool force) {
    const vnk::editor::OutputPlanState plan = document_.session().outputsPage().plan;
    const bool otherOutput = plan.output != planOutput_;
    planOutput_ = plan.output;
    // A refusal was about the output it was typed for.
    if (otherOutput) ShowRefusal(nullptr, QString());
    const QString heading = Words(plan.heading);
    const auto fields = PlanFields();
    const auto labels = PlanFieldLabels();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const vnk::editor::PlanTextField& state = plan.fields[i];
        QLineEdit* field = fields[i];
        SetIfOther(labels[i], Words(state.label));
        if (field->accessibleName() != Words(state.label))
            field->setAccessibleName(Words(state.label));
        field->setPlaceholderText(Words(state.placeholder));
        if (field->accessibleDescription().isEmpty() || otherOutput)
            field->setAccessibleDescription(heading);
        // Not over what the user is typing, unless the field now belongs to another output.
        const bool typing = field->hasFocus() && field->isModified();
        if ((force || otherOutput || !typing) && field->text() != Words(state.text)) {
            field->setText(Words(state.text));
        }
    }
    const auto checks = PlanChecks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const vnk::editor::PlanCheck& state = plan.checks[i];
        if (checks[i]->text() != Words(state.label)) checks[i]->setText(Words(state.label));
        checks[i]->setAccessibleDescription(heading);
        const QSignalBlocker quiet(checks[i]);
        checks[i]->setChecked(state.checked);
    }
    QStringList lines;
    for (const std::string& line : plan.results)
        lines << Words(line);
    QLabel* results = ui->lblPlanResults;
    SetIfOther(results, lines.join(QLatin1Char('\n')));
    if (results->accessibleName() != Words(plan.resultsName))
        results->setAccessibleName(Words(plan.resultsName));
    results->setAccessibleDescription(lines.join(QStringLiteral("; ")));
}

void OutputsPage::CommitPlanText(QLineEdit* field, const QString& name, const QString& typed) {
    const QString refusal = document_.setOutputPlanText(planOutput_, name, typed);
    ShowRefusal(field, refusal);
    // What the plan holds, the refused text gone; the field's own undo history goes with it, so
    // that Ctrl+Z now undoes the document's edits.
    const QSignalBlocker quiet(field);
    field->setText(QString());
    ShowPlan(true);
    if (!refusal.isEmpty() && field->hasFocus()) field->selectAll();
}

void OutputsPage::ShowRefusal(QLineEdit* field, const QString& refusal) {
    QLabel* label = ui->lblPlanRefusal;
    const vnk::editor::OutputPlanState plan = document_.session().outputsPage().plan;
    for (QLineEdit* other : PlanFields())
        other->setAccessibleDescription(Words(plan.heading));
    if (refusal.isEmpty()) {
        label->clear();
        label->hide();
        return;
    }
    // Said beside the fields, and by the field itself to a screen reader.
    label->setText(refusal);
    label->setAccessibleName(refusal);
    label->show();
    if (field) field->setAccessibleDescription(refusal);
}

OutputsPage::~OutputsPage() = default;

QString OutputsPage::TileName(const QString& name) {
    return QFontMetrics(TileNameFont()).elidedText(name, Qt::ElideRight, kTileNameWidth);
}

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
        const int background = tile.selected ? (tile.high ? kSelectedHighTile : kSelectedLowTile)
                                             : (tile.high ? kHighTile : kLowTile);
        painter.drawPixmap(0, 0, btnPanelImageList.at(background, dpr));
        painter.setPen(tile.selected ? QColor(255, 0, 0)
                       : tile.high   ? QColor(128, 128, 128)
                                     : QColor(200, 200, 200));
        DrawTileWords(painter, tile);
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
