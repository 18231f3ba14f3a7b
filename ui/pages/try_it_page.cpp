// The "Try it" tab: the keypad, the switch, the clock, the outputs and the log of the
// configuration running in the session's simulator.
#include "try_it_page.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include "configuration_document.h"
#include "focus_grid.h"
#include "hold_key.h"
#include "icon_image.h"
#include "keep_tool_tips_up.h"
#include "number_text.h"
#include "page_made_when_shown.h"
#include "picture_button.h"
#include "pixel_font.h"
#include "try_it.h"
#include "typed_field.h"
#include "ui_try_it_page.h"
#include "window_resources.h"
#include "words.h"

namespace {

using vnk::editor::TryIt;
using vnk::editor::TryItOutputState;
using vnk::editor::TryItPageState;

// The table's columns.
enum Column { kNameColumn, kStateColumn, kCurrentColumn, kLoadColumn, kColumnCount };

// Setters that leave a control alone when it already shows the words, so that a redraw on every
// tick of the clock costs nothing and tells assistive tools of real changes only.
void SetText(QLabel* label, const std::string& words) {
    const QString text = Words(words);
    if (label->text() != text) label->setText(text);
}
void SetText(QAbstractButton* button, const std::string& words) {
    const QString text = Words(words);
    if (button->text() != text) button->setText(text);
}
void SetName(QWidget* control, const std::string& words) {
    const QString name = Words(words);
    if (control->accessibleName() != name) control->setAccessibleName(name);
}
void SetDescription(QWidget* control, const std::string& words) {
    const QString description = Words(words);
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
    if (control->toolTip() != description) control->setToolTip(description);
}

// The lamp beside an output's name: lit in the colour of what it does while it glows, so that
// flashing and strobing outputs are drawn as they flash; dark otherwise, red when shed.
QIcon Lamp(const TryItOutputState& output) {
    const QColor dark(70, 70, 70);
    QColor colour = dark;
    if (output.glowing) {
        if (output.look == "flashing") {
            colour = QColor(255, 190, 40);
        } else if (output.look == "strobing") {
            colour = QColor(240, 244, 255);
        } else {
            const QColor green(70, 220, 90);
            const int level = output.look == "dimmed" ? std::clamp(output.level, 0, 100) : 100;
            const auto mix = [level](int from, int to) { return from + (to - from) * level / 100; };
            colour = QColor(mix(dark.red(), green.red()), mix(dark.green(), green.green()),
                            mix(dark.blue(), green.blue()));
        }
    } else if (output.look == "shed") {
        colour = QColor(190, 20, 28);
    }
    QPixmap lamp(12, 12);
    lamp.fill(Qt::transparent);
    QPainter painter(&lamp);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(lamp);
}

// The lamp's drawing, to draw it again only when it changes.
QString LampKey(const TryItOutputState& output) {
    return Words(output.look) + QLatin1Char('/') + QString::number(output.glowing) +
           QLatin1Char('/') + QString::number(output.level);
}

QTableWidgetItem* Cell(QTableWidget* table, int row, int column) {
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, column, item);
    }
    return item;
}

void SetCellText(QTableWidget* table, int row, int column, const std::string& words) {
    QTableWidgetItem* item = Cell(table, row, column);
    const QString text = Words(words);
    if (item->text() != text) item->setText(text);
}

}  // namespace

TryItPage::TryItPage(ConfigurationDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("tabSheetTryIt"));
    monotonic_.start();
    realClock_ = [this] { return monotonic_.elapsed(); };
}

void TryItPage::setRealClock(std::function<qint64()> clock) {
    CatchUp();
    realClock_ = std::move(clock);
    if (handedOver_) handedOver_ = realClock_();
}

TryItPage::~TryItPage() = default;

bool TryItPage::Build() {
    if (ui) return false;
    ui = std::make_unique<Ui::TryItPage>();
    const QRect place = geometry();
    ui->setupUi(this);
    setGeometry(place);
    SetPictureWhenShown(ui->imgTryKeypad, QStringLiteral(":/ui/keypad.png"));
    SetPictureWhenShown(ui->imgTryPageKey, QStringLiteral(":/ui/key_page.png"));
    pageKeyPictures_ = ImageList::FromWindowPictures({"key_page_up", "key_page_down"});
    ui->btnTryPageUp->setPictures(&pageKeyPictures_, 0, 0);
    ui->btnTryPageDown->setPictures(&pageKeyPictures_, 1, 1);
    clockButtonPictures_ = ImageList::FromWindowPictures({"menu_button", "menu_button_pressed"});
    ui->btnRunPause->setPictures(&clockButtonPictures_, 0, 1);
    ui->btnReset->setPictures(&clockButtonPictures_, 0, 1);
    buttonMask_ =
        QImage(QStringLiteral(":/ui/button_mask.png")).convertToFormat(QImage::Format_ARGB32);
    if (buttonMask_.size() != QSize(75, 75))
        throw std::runtime_error("missing picture of the button mask");

    keys_ = {ui->btnTryKey1, ui->btnTryKey2,  ui->btnTryKey3,  ui->btnTryKey4,
             ui->btnTryKey5, ui->btnTryKey6,  ui->btnTryKey7,  ui->btnTryKey8,
             ui->btnTryKey9, ui->btnTryKey10, ui->btnTryKey11, ui->btnTryKey12};
    for (int k = 0; k < 12; ++k) {
        connect(keys_[k], &HoldKey::pressed, this, [this, k] { PressKey(k + 1); });
        connect(keys_[k], &HoldKey::released, this, [this, k] { ReleaseKey(k + 1); });
    }
    keyGrid_ = new FocusGrid(4, this);
    keyGrid_->setCells({keys_.begin(), keys_.end()});

    // The page keys, on the pad and as Page Up and Page Down anywhere on the tab.
    const auto turn = [this](void (TryIt::*step)()) {
        return [this, step] {
            CatchUp();
            (document_.tryIt().*step)();
            ShowPage();
        };
    };
    connect(ui->btnTryPageUp, &PictureButton::clicked, this, turn(&TryIt::pageUp));
    connect(ui->btnTryPageDown, &PictureButton::clicked, this, turn(&TryIt::pageDown));
    for (const auto& [key, step] : {std::pair{Qt::Key_PageUp, &TryIt::pageUp},
                                    std::pair{Qt::Key_PageDown, &TryIt::pageDown}}) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, turn(step));
        addAction(action);
    }

    // A click on these leaves the focus where it is, so that a key held with Space stays held
    // while the clock is started or the ignition turned; Tab still reaches them.
    for (QAbstractButton* control : {static_cast<QAbstractButton*>(ui->btnTryPageUp),
                                     static_cast<QAbstractButton*>(ui->btnTryPageDown),
                                     static_cast<QAbstractButton*>(ui->cbIgnition),
                                     static_cast<QAbstractButton*>(ui->btnRunPause),
                                     static_cast<QAbstractButton*>(ui->btnReset)})
        control->setFocusPolicy(Qt::TabFocus);

    connect(ui->cbIgnition, &QCheckBox::clicked, this, [this](bool on) {
        CatchUp();
        document_.tryIt().setIgnition(on);
        ShowPage();
    });
    connect(ui->btnRunPause, &PictureButton::clicked, this, &TryItPage::RunOrPause);
    connect(ui->btnReset, &PictureButton::clicked, this, [this] {
        document_.tryIt().reset();
        if (handedOver_) handedOver_ = realClock_();
        StartOrStopClock();
        ShowPage();
    });
    // Entries drawn as items of a view, as the other pages' lists, in the style's colours.
    ui->cbSpeed->setItemDelegate(new QStyledItemDelegate(ui->cbSpeed));
    connect(ui->cbSpeed, &QComboBox::activated, this, &TryItPage::ChooseSpeed);

    QTableWidget* table = ui->twOutputs;
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setFixedHeight(20);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(22);
    table->setColumnCount(kColumnCount);
    const int widths[kColumnCount] = {70, 80, 56, 64};
    for (int column = 0; column < kColumnCount; ++column)
        table->setColumnWidth(column, widths[column]);

    clock_ = new QTimer(this);
    clock_->setSingleShot(true);
    clock_->setTimerType(Qt::PreciseTimer);
    connect(clock_, &QTimer::timeout, this, &TryItPage::Tick);

    // Edits and undo reach the simulator when it is next drawn; New and Load start it afresh.
    const auto redraw = [this] {
        faces_ = {};
        if (isVisible()) ShowPage();
    };
    connect(&document_, &ConfigurationDocument::changed, this, redraw);
    connect(&document_, &ConfigurationDocument::revisited, this, redraw);
    connect(&document_, &ConfigurationDocument::replaced, this, [this, redraw] {
        StartOrStopClock();
        redraw();
    });

    // Last: a style sheet resets the fonts of everything inside its control.
    SetPixelFont(ui->lbTryPage, QStringLiteral("Arial"), 16, true);
    SetPixelFont(ui->lbClock, QStringLiteral("Arial"), 20, true);
    // What was announced before the page was made is no news.
    announcementId_ = document_.tryIt().page().announcementId;
    ShowPage();
    KeepToolTipsUp(this);
    ShowControlsMadeLate(this);
    return true;
}

void TryItPage::showEvent(QShowEvent* event) {
    Build();
    QWidget::showEvent(event);
    // The pictures may have changed while the tab was away; the simulator follows the edits.
    faces_ = {};
    ShowPage();
    StartOrStopClock();
}

void TryItPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    CatchUp();
    StartOrStopClock();
}

// Drawing.

void TryItPage::ShowPage() {
    if (!ui) return;
    const TryItPageState state = document_.tryIt().page();
    DrawKeys(state);
    ShowControls(state);
    ShowOutputs(state);
    ShowCurrent(state);
    ShowLog(state);
    Announce(state);
}

void TryItPage::DrawKeys(const TryItPageState& state) {
    SetName(ui->TryItKeypad, state.keypadName);
    const double dpr = devicePixelRatio();
    const vnk::IconSet& icons = document_.configuration().buttonPadSettings.icons;
    for (const vnk::editor::TryItKeyState& key : state.keys) {
        if (key.key < 1 || key.key > static_cast<int>(keys_.size())) continue;
        HoldKey* control = keys_[key.key - 1];
        Face& drawn = faces_[key.key - 1];
        if (drawn.icon != key.icon || drawn.lit != key.lit || drawn.dpr != dpr) {
            // As the pad page draws it: the icon's lit or unlit picture through the key's mask.
            const QImage picture = DisplayPicture(icons, key.icon, key.lit, dpr);
            control->setFace(
                ComposeFace(picture, picture.width() > 75 ? LargeButtonMask() : buttonMask_));
            drawn = {key.icon, key.lit, dpr};
        }
        control->setLit(key.lit);
        control->setHeld(key.held);
        SetName(control, key.name);
        SetDescription(control, key.description);
    }
}

void TryItPage::ShowControls(const TryItPageState& state) {
    SetText(ui->lbTryPage, state.pageKeyText);
    SetName(ui->btnTryPageUp, state.pageUpName);
    SetName(ui->btnTryPageDown, state.pageDownName);

    SetText(ui->cbIgnition, state.ignitionName);
    SetDescription(ui->cbIgnition, state.ignitionText);
    if (ui->cbIgnition->isChecked() != state.ignition) {
        const QSignalBlocker quiet(ui->cbIgnition);
        ui->cbIgnition->setChecked(state.ignition);
    }
    SetText(ui->btnRunPause, state.runText);
    SetText(ui->btnReset, state.resetText);

    SetText(ui->lblSpeed, state.speedName);
    QComboBox* speed = ui->cbSpeed;
    if (speeds_ != state.speeds || speed->count() != static_cast<int>(state.speedTexts.size())) {
        const QSignalBlocker quiet(speed);
        speed->clear();
        for (const std::string& text : state.speedTexts)
            speed->addItem(Words(text));
        speeds_ = state.speeds;
    }
    const auto at = std::find(speeds_.begin(), speeds_.end(), state.speed);
    const int index = at == speeds_.end() ? -1 : static_cast<int>(at - speeds_.begin());
    if (speed->currentIndex() != index) {
        const QSignalBlocker quiet(speed);
        speed->setCurrentIndex(index);
    }

    SetText(ui->lbClock, state.clockText);
    SetName(ui->lbClock, state.clockName);
    SetText(ui->lblOutputsHeader, state.outputsName);
    SetName(ui->twOutputs, state.outputsName);
    if (columns_ != state.outputColumns) {
        QStringList captions;
        for (const std::string& caption : state.outputColumns)
            captions << Words(caption);
        ui->twOutputs->setHorizontalHeaderLabels(captions);
        columns_ = state.outputColumns;
    }
    SetText(ui->lblLogHeader, state.logName);
    SetName(ui->lbLog, state.logName);
}

void TryItPage::MakeOutputRows(const std::vector<int>& outputs) {
    QTableWidget* table = ui->twOutputs;
    // The boxes go at once: removed with their rows they would linger, hidden, until the event
    // loop next ran, under the names of the new ones.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QPointer<QWidget> box = table->cellWidget(row, kLoadColumn);
        table->removeCellWidget(row, kLoadColumn);
        delete box.data();
    }
    table->setRowCount(0);
    loadBoxes_.clear();
    table->setRowCount(static_cast<int>(outputs.size()));
    for (std::size_t row = 0; row < outputs.size(); ++row) {
        const int output = outputs[row];
        auto* load = new QDoubleSpinBox;
        load->setObjectName(QStringLiteral("sbLoad%1").arg(output));
        load->setRange(0, TryIt::kMaxLoad);
        load->setDecimals(1);
        load->setSingleStep(0.5);
        load->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A load counts when typed in whole (Enter or leaving the box), or at each arrow step.
        load->setKeyboardTracking(false);
        connect(load, &QDoubleSpinBox::valueChanged, this,
                [this, output](double amps) { SetLoad(output, amps); });
        // Once a load counts it is an edit of the document: Ctrl+Z undoes it there.
        TypedField::LeaveUndoToTheDocument(
            load, [load] { return load->text() != load->textFromValue(load->value()); });
        table->setCellWidget(static_cast<int>(row), kLoadColumn, load);
        loadBoxes_.push_back(load);
    }
    rowOutputs_ = outputs;
}

void TryItPage::ShowOutputs(const TryItPageState& state) {
    std::vector<int> outputs;
    for (const TryItOutputState& output : state.outputs)
        outputs.push_back(output.output);
    if (outputs != rowOutputs_) MakeOutputRows(outputs);
    QTableWidget* table = ui->twOutputs;
    for (std::size_t i = 0; i < state.outputs.size(); ++i) {
        const TryItOutputState& output = state.outputs[i];
        const int row = static_cast<int>(i);
        SetCellText(table, row, kNameColumn, output.name);
        QTableWidgetItem* name = Cell(table, row, kNameColumn);
        const QString lamp = LampKey(output);
        if (name->data(Qt::UserRole).toString() != lamp) {
            name->setIcon(Lamp(output));
            name->setData(Qt::UserRole, lamp);
        }
        const QString description = Words(output.description);
        if (name->data(Qt::AccessibleTextRole).toString() != description) {
            name->setData(Qt::AccessibleTextRole, description);
            name->setToolTip(description);
        }
        SetCellText(table, row, kStateColumn, output.state);
        SetCellText(table, row, kCurrentColumn, output.currentText);
        QDoubleSpinBox* load = loadBoxes_[i];
        SetName(load, output.loadName);
        if (QLineEdit* field = load->findChild<QLineEdit*>()) SetName(field, output.loadName);
        if (load->toolTip() != Words(output.loadName)) load->setToolTip(Words(output.loadName));
        // Not while the user types into it: the text typed is not yet its value.
        const bool typing = load->hasFocus() && load->text() != load->textFromValue(load->value());
        if (!typing && load->value() != output.load) {
            const QSignalBlocker quiet(load);
            load->setValue(output.load);
        }
    }
}

void TryItPage::ShowCurrent(const TryItPageState& state) {
    SetText(ui->lblTotalCurrent, state.currentName);
    QProgressBar* bar = ui->pbTotalCurrent;
    SetName(bar, state.currentName);
    SetDescription(bar, state.currentText);
    const QString text = Words(state.currentText);
    if (bar->format() != text) bar->setFormat(text);
    const int value = std::clamp(state.currentPermille, 0, bar->maximum());
    if (bar->value() != value) bar->setValue(value);
    const bool over = state.currentPermille > 1000;
    if (over != over_) {
        over_ = over;
        bar->setProperty("over", over);
        bar->style()->unpolish(bar);
        bar->style()->polish(bar);
    }
}

void TryItPage::ShowLog(const TryItPageState& state) {
    if (state.log == log_) return;
    QListWidget* list = ui->lbLog;
    // The log only grows at its end and loses lines at its start: the lines shown stay, so that
    // a reader keeps their place.
    std::size_t dropped = 0;
    const auto continues = [&](std::size_t from) {
        const std::size_t kept = log_.size() - from;
        return kept <= state.log.size() &&
               std::equal(log_.begin() + static_cast<std::ptrdiff_t>(from), log_.end(),
                          state.log.begin());
    };
    while (dropped < log_.size() && !continues(dropped))
        ++dropped;
    if (dropped == log_.size() && !log_.empty() && !state.log.empty() &&
        log_.back() != state.log.front()) {
        list->clear();
        dropped = 0;
        log_.clear();
    }
    for (std::size_t i = 0; i < dropped && list->count() > 0; ++i)
        delete list->takeItem(0);
    for (std::size_t i = log_.size() - dropped; i < state.log.size(); ++i) {
        // A line too long for the list is read whole in its balloon.
        auto* item = new QListWidgetItem(Words(state.log[i]));
        item->setToolTip(item->text());
        list->addItem(item);
    }
    log_ = state.log;
    list->scrollToBottom();
}

void TryItPage::Announce(const TryItPageState& state) {
    if (state.announcementId == announcementId_) return;
    announcementId_ = state.announcementId;
    if (state.announcement.empty()) return;
    // A polite live region: the label's name is the news, and assistive tools hear that it
    // changed, even when the same words come twice.
    QLabel* label = ui->lblTryItAnnouncement;
    const QString news = Words(state.announcement);
    label->setAccessibleName(news);
    label->setAccessibleDescription(news);
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// Input.

void TryItPage::PressKey(int key) {
    CatchUp();
    document_.tryIt().press(key);
    ShowPage();
    StartOrStopClock();
}

void TryItPage::ReleaseKey(int key) {
    CatchUp();
    document_.tryIt().release(key);
    ShowPage();
    StartOrStopClock();
}

void TryItPage::RunOrPause() {
    CatchUp();
    TryIt& tryIt = document_.tryIt();
    if (tryIt.running()) {
        tryIt.pause();
    } else {
        tryIt.run();
    }
    StartOrStopClock();
    ShowPage();
}

void TryItPage::ChooseSpeed(int index) {
    if (index < 0 || index >= static_cast<int>(speeds_.size())) return;
    CatchUp();
    document_.tryIt().setSpeed(speeds_[index]);
    ShowPage();
}

void TryItPage::SetLoad(int output, double amps) {
    CatchUp();
    // The load is the wiring plan's: an edit, undone as any other, saved beside the file.
    document_.setOutputPlanText(output, QStringLiteral("load"),
                                Words(vnk::wiring::ShortestText(amps)));
    ShowPage();
}

// The clock.

void TryItPage::CatchUp() {
    if (!handedOver_ || !document_.tryIt().running()) return;
    const qint64 now = realClock_();
    document_.tryIt().elapse(now - *handedOver_);
    handedOver_ = now;
}

void TryItPage::StartOrStopClock() {
    const bool run = ui && document_.tryIt().running() && isVisible();
    if (!run) {
        clock_->stop();
        handedOver_.reset();
        return;
    }
    if (!handedOver_) handedOver_ = realClock_();
    // At least every redraw, sooner when the simulator has a change due.
    vnk::editor::Millis wait = TryIt::kRedrawMs;
    if (const auto due = document_.tryIt().realMsUntilNextChange()) wait = std::min(wait, *due);
    clock_->start(static_cast<int>(std::max<vnk::editor::Millis>(wait, 1)));
}

void TryItPage::Tick() {
    CatchUp();
    ShowPage();
    StartOrStopClock();
}
