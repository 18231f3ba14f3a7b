// The "15 Button Pad Controller" tab: the pad's faces, its pages and the outputs each button
// drives.
#include <QActionGroup>
#include <QCheckBox>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>

#include <stdexcept>

#include "button_pad_page.h"

#include "button_face.h"
#include "clickable_label.h"
#include "configuration_document.h"
#include "editor_texts.h"
#include "focus_grid.h"
#include "icon_image.h"
#include "keep_tool_tips_up.h"
#include "page_made_when_shown.h"
#include "pixel_font.h"
#include "ui_button_pad_page.h"
#include "up_down.h"
#include "window_resources.h"
#include "words.h"

ButtonPadPage::ButtonPadPage(ConfigurationDocument& document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("tabSheet15BtnCtrlr"));
}

bool ButtonPadPage::Build() {
    if (ui) return false;
    ui = std::make_unique<Ui::ButtonPadPage>();
    const QRect place = geometry();
    ui->setupUi(this);
    setGeometry(place);
    SetPictureWhenShown(ui->imgPadBackground, QStringLiteral(":/ui/background_pad.png"));
    padButtonImages = {ui->imgBtn1, ui->imgBtn2,  ui->imgBtn3,  ui->imgBtn4,
                       ui->imgBtn5, ui->imgBtn6,  ui->imgBtn7,  ui->imgBtn8,
                       ui->imgBtn9, ui->imgBtn10, ui->imgBtn11, ui->imgBtn12};
    outputMapChecks = {ui->cbBtnMap1, ui->cbBtnMap2,  ui->cbBtnMap3,  ui->cbBtnMap4,
                       ui->cbBtnMap5, ui->cbBtnMap6,  ui->cbBtnMap7,  ui->cbBtnMap8,
                       ui->cbBtnMap9, ui->cbBtnMap10, ui->cbBtnMap11, ui->cbBtnMap12};
    for (int k = 0; k < 12; ++k) {
        auto* face = static_cast<ClickableLabel*>(padButtonImages[k]);
        face->setProperty("tag", k);
        face->setCursor(Qt::PointingHandCursor);
        face->setCheckable(true);
        connect(face, &ClickableLabel::clicked, this, [this, k] { document_.selectButton(k); });
        outputMapChecks[k]->setProperty("tag", k);
        connect(outputMapChecks[k], &QCheckBox::clicked, this,
                [this, k] { chkOutputSelectedClick(k); });
    }

    padGrid_ = new FocusGrid(4, this);
    padGrid_->setCells({padButtonImages.begin(), padButtonImages.end()});
    SetUpPageKeys();

    buttonMask_ =
        QImage(QStringLiteral(":/ui/button_mask.png")).convertToFormat(QImage::Format_ARGB32);
    if (buttonMask_.size() != QSize(75, 75))
        throw std::runtime_error("missing picture of the button mask");
    ui->imgBtnMask->setPixmap(QPixmap::fromImage(buttonMask_));
    SetPictureWhenShown(ui->imgKeypad, QStringLiteral(":/ui/keypad.png"));
    SetPictureWhenShown(ui->imgPageUp, QStringLiteral(":/ui/key_page_up.png"));
    SetPictureWhenShown(ui->imgPageDown, QStringLiteral(":/ui/key_page_down.png"));
    SetPictureWhenShown(ui->imgBtnNumPagesSelect, QStringLiteral(":/ui/key_page.png"));
    ui->lblCurrentPage->setCursor(Qt::PointingHandCursor);
    const vnk::editor::PadPageState state = document_.session().padPage();
    // The key is named by the page it shows; what it opens is its description.
    ui->lblCurrentPage->setAccessibleDescription(Words(state.pageCountMenu));
    ui->udBtnPageSwitcherSelection->setButtonNames(Words(vnk::SwitchModuleName(2)),
                                                   Words(vnk::SwitchModuleName(1)));
    ShowWords();

    pmPageSelection = new QMenu(this);
    pmPageSelection->setObjectName(QStringLiteral("pmPageSelection"));
    QMenu* pages = pmPageSelection->addMenu(Words(state.pageCountMenu));
    pageCountEntries_ = new QActionGroup(this);
    pageCountEntries_->setExclusive(true);
    for (int n : state.pageCounts) {
        QAction* entry = pages->addAction(QString::number(n));
        entry->setCheckable(true);
        entry->setChecked(n == state.pageCount);
        entry->setData(n);
        pageCountEntries_->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, n] { document_.choosePageCount(n); });
    }

    connect(ui->lblCurrentPage, &ClickableLabel::clicked, this,
            &ButtonPadPage::lblCurrentPageClick);
    connect(ui->imgPageUp, &ClickableLabel::clicked, &document_,
            &ConfigurationDocument::nextPadPage);
    connect(ui->imgPageDown, &ClickableLabel::clicked, &document_,
            &ConfigurationDocument::previousPadPage);
    connect(ui->udBtnPageSwitcherSelection, &UpDown::positionChanged, this, [this] {
        document_.setSelectedModule(
            static_cast<unsigned>(ui->udBtnPageSwitcherSelection->position()));
    });

    // Last: a style sheet resets the fonts of everything inside its control.
    SetPixelFont(ui->lblCurrentPage, QStringLiteral("Arial"), 16, true);
    for (QWidget* box : outputMapChecks)
        SetPixelFont(box, QStringLiteral("Arial"), 9);

    // Each part redraws only what shows it: a tick of an output leaves the faces and the library
    // alone, and the module count touches neither.
    connect(&document_, &ConfigurationDocument::changed, this, [this](ConfigurationParts parts) {
        if (parts & vnk::editor::kModuleCount) ShowModuleCount();
        if (parts & vnk::editor::kPadPageCount) {
            ShowPageLabel();
            ShowPageCountMark();
        }
        if (parts & vnk::editor::kCustomIcons) {
            RefreshButtonPad();
            return;
        }
        if (parts & vnk::editor::kButtonIcons) {
            DrawPadButtons();
            RefreshLibraryHighlight();
        }
        // The map's names and the load warning follow the plan and the limit too.
        if (parts &
            (vnk::editor::kButtonOutputs | vnk::editor::kWiring | vnk::editor::kCurrentLimit))
            ShowButtonOutputMap();
    });
    connect(&document_, &ConfigurationDocument::selectedModuleChanged, this, [this] {
        ShowModuleCount();
        ShowButtonOutputMap();
    });
    connect(&document_, &ConfigurationDocument::padSelectionChanged, this, [this] {
        ShowPageLabel();
        ShowButtonOutputMap();
        DrawPadButtons();
        RefreshLibraryHighlight();
    });
    connect(&document_, &ConfigurationDocument::replaced, this, [this] {
        ShowModuleCount();
        ShowPageLabel();
        ShowPageCountMark();
        RefreshButtonPad();
    });
    ShowModuleCount();
    ShowPageLabel();
    RefreshButtonPad();
    KeepToolTipsUp(this);
    ShowControlsMadeLate(this);
    return true;
}

ButtonPadPage::~ButtonPadPage() = default;

unsigned ButtonPadPage::currentPage() const {
    return static_cast<unsigned>(document_.selection().padPage);
}

unsigned ButtonPadPage::selectedButton() const {
    return static_cast<unsigned>(document_.selection().button);
}

void ButtonPadPage::ShowWords() {
    ui->lblOutputMapCaption->setText(Words(vnk::kOutputMapCaption));
    ui->lblIconLibraryHeader->setText(
        WithIndentOf(ui->lblIconLibraryHeader->text(), Words(vnk::kIconLibraryHeader)));
    ui->imgPageUp->setAccessibleName(Words(vnk::kNextPageName));
    ui->imgPageDown->setAccessibleName(Words(vnk::kPreviousPageName));
}

void ButtonPadPage::ShowModuleCount() {
    const vnk::editor::PadPageState state = document_.session().padPage();
    ui->udBtnPageSwitcherSelection->setMaximum(state.moduleCount - 1);
    ui->udBtnPageSwitcherSelection->setPosition(state.module);
}

void ButtonPadPage::SetUpPageKeys() {
    const auto add = [this](Qt::Key key, void (ConfigurationDocument::*turn)()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, &document_, turn);
        addAction(action);
    };
    add(Qt::Key_PageUp, &ConfigurationDocument::nextPadPage);
    add(Qt::Key_PageDown, &ConfigurationDocument::previousPadPage);
}

void ButtonPadPage::RefreshButtonPad() {
    ShowLibraryPanel();
    DrawPadButtons();
    ShowButtonOutputMap();
}

void ButtonPadPage::ShowPageLabel() {
    ui->lblCurrentPage->setText(Words(document_.session().padPage().pageKeyText));
}

void ButtonPadPage::ShowPageCountMark() {
    const int count = document_.session().padPage().pageCount;
    for (QAction* entry : pageCountEntries_->actions())
        entry->setChecked(entry->data().toInt() == count);
}

void ButtonPadPage::DrawPadButtons() {
    const vnk::editor::PadPageState state = document_.session().padPage();
    // One scratch picture for all twelve: a number that names no picture leaves the previous
    // button's picture in it.
    vnk::IconBitmap scratch;
    const vnk::IconSet& icons = document_.configuration().buttonPadSettings.icons;
    for (const vnk::editor::PadKeyState& key : state.keys) {
        icons.DrawIcon(scratch, key.icon, key.lit);
        vnk::sheet::ComposeButtonFace(padFaces_[key.button], scratch, buttonMask_);
        auto* face = static_cast<ClickableLabel*>(padButtonImages[key.button]);
        // A built-in icon has a picture twice as large for denser screens; the label scales the
        // face to its size smoothly either way.
        const double dpr = face->devicePixelRatio();
        const bool sharp = dpr > 1.0 && key.icon >= 1 && key.icon <= vnk::kBuiltInIconCount;
        face->setPixmap(QPixmap::fromImage(
            sharp ? ComposeFace(DisplayPicture(icons, key.icon, key.lit, dpr), LargeButtonMask())
                  : padFaces_[key.button]));
        face->setChecked(key.lit);
        // The face is a picture: the icon's name says what it shows.
        face->setAccessibleDescription(Words(key.iconName));
    }
}

void ButtonPadPage::ShowButtonOutputMap() {
    const vnk::editor::PadPageState state = document_.session().padPage();
    // The boxes stand in slot order, high outputs first; each takes the tick of its output. The
    // boxes are too narrow for what an output powers: their names and balloons say it whole.
    for (const vnk::editor::OutputTickState& tick : state.ticks) {
        QCheckBox* box = outputMapChecks[vnk::editor::SlotOfOutput(tick.output)];
        box->setText(Words(tick.caption));
        const QString name = Words(tick.fullName.empty() ? tick.caption : tick.fullName);
        if (box->accessibleName() != name) box->setAccessibleName(name);
        const QString balloon = name == box->text() ? QString() : name;
        if (box->toolTip() != balloon) box->setToolTip(balloon);
        box->setChecked(tick.ticked);
    }
    QLabel* warning = ui->lblLoadWarning;
    const QString text = Words(state.loadWarning);
    if (warning->text() != text) {
        warning->setText(text);
        warning->setAccessibleName(text);
    }
    warning->setVisible(!text.isEmpty());
}

void ButtonPadPage::chkOutputSelectedClick(int box) {
    const int output = vnk::editor::OutputAtSlot(document_.selection().module, box);
    document_.setButtonDrives(output, outputMapChecks[box]->isChecked());
}

void ButtonPadPage::lblCurrentPageClick() {
    // Under the pointer for a click; below the key when it was pressed from the keyboard.
    QLabel* key = ui->lblCurrentPage;
    pmPageSelection->popup(key->underMouse() ? QCursor::pos()
                                             : key->mapToGlobal(QPoint(0, key->height())));
}

void ButtonPadPage::showEvent(QShowEvent* event) {
    Build();
    QWidget::showEvent(event);
    // tabSheet15BtnCtrlrShow: the module chosen on the Outputs page.
    ShowModuleCount();
    ShowButtonOutputMap();
}
