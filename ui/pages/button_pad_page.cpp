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
#include "output_slot_map.h"
#include "pixel_font.h"
#include "ui_button_pad_page.h"
#include "up_down.h"
#include "window_resources.h"

ButtonPadPage::ButtonPadPage(ConfigurationDocument& document, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::ButtonPadPage>()), document_(document) {
    ui->setupUi(this);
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
        connect(face, &ClickableLabel::clicked, this, [this, k] { btnCtrlrPadClick(k); });
        outputMapChecks[k]->setProperty("tag", k);
        outputMapChecks[k]->setStyleSheet(QStringLiteral("color: white;"));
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
    ui->lblCurrentPage->setStyleSheet(QStringLiteral("color: white;"));
    ui->lblCurrentPage->setCursor(Qt::PointingHandCursor);
    // The key is named by the page it shows; what it opens is its description.
    ui->lblCurrentPage->setAccessibleDescription(
        QString::fromUtf8(vnk::kButtonPagesMenu.data(), vnk::kButtonPagesMenu.size()));
    ui->udBtnPageSwitcherSelection->setButtonNames(QStringLiteral("Switch module 2"),
                                                   QStringLiteral("Switch module 1"));
    ui->lblIconLibraryHeader->setStyleSheet(
        QStringLiteral("background-color: rgb(237, 28, 36); color: white; font-weight: bold;"));

    pmPageSelection = new QMenu(this);
    pmPageSelection->setObjectName(QStringLiteral("pmPageSelection"));
    QMenu* pages = pmPageSelection->addMenu(
        QString::fromUtf8(vnk::kButtonPagesMenu.data(), vnk::kButtonPagesMenu.size()));
    pageCountEntries_ = new QActionGroup(this);
    pageCountEntries_->setExclusive(true);
    for (int n = 1; n <= vnk::kPageCount; ++n) {
        QAction* entry = pages->addAction(QString::number(n));
        entry->setCheckable(true);
        entry->setChecked(n == 1);
        entry->setData(n);
        pageCountEntries_->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, n] { NumBtnPagesClick(n); });
    }

    connect(ui->lblCurrentPage, &ClickableLabel::clicked, this,
            &ButtonPadPage::lblCurrentPageClick);
    connect(ui->imgPageUp, &ClickableLabel::clicked, this, &ButtonPadPage::btnPageUpClick);
    connect(ui->imgPageDown, &ClickableLabel::clicked, this, &ButtonPadPage::btnPageDownClick);
    connect(ui->udBtnPageSwitcherSelection, &UpDown::positionChanged, this,
            &ButtonPadPage::udBtnPageSwitcherSelectionClick);

    // Last: a style sheet resets the fonts of everything inside its control.
    SetPixelFont(ui->lblCurrentPage, QStringLiteral("Arial"), 16, true);
    for (QWidget* box : outputMapChecks)
        SetPixelFont(box, QStringLiteral("Arial"), 9);

    // Each part redraws only what shows it: a tick of an output leaves the faces and the library
    // alone, and the module count touches neither.
    connect(&document_, &ConfigurationDocument::changed, this, [this](ConfigurationParts parts) {
        if (parts & ConfigurationPart::ModuleCount) ShowModuleCount();
        if (parts & ConfigurationPart::PageCount) {
            KeepPageWithinCount();
            ShowPageLabel();
            ShowPageCountMark();
        }
        if (parts & ConfigurationPart::CustomIcons) {
            RefreshButtonPad();
            return;
        }
        if (parts & ConfigurationPart::ButtonIcons) {
            DrawPadButtons();
            RefreshLibraryHighlight();
        }
        if (parts & ConfigurationPart::ButtonOutputs) ShowButtonOutputMap();
    });
    connect(&document_, &ConfigurationDocument::selectedModuleChanged, this,
            [this](unsigned module) {
                ui->udBtnPageSwitcherSelection->setPosition(static_cast<int>(module));
                ShowButtonOutputMap();
            });
    connect(&document_, &ConfigurationDocument::revisited, this,
            [this](ConfigurationParts, const EditPlace& place) { ShowButton(place); });
    connect(&document_, &ConfigurationDocument::replaced, this, [this] {
        currentPage_ = 0;
        selectedButton_ = 0;
        ShowModuleCount();
        ShowPageLabel();
        ShowPageCountMark();
        RefreshButtonPad();
    });
    ShowModuleCount();
    ShowPageLabel();
    RefreshButtonPad();
}

ButtonPadPage::~ButtonPadPage() = default;

void ButtonPadPage::ShowModuleCount() {
    ui->udBtnPageSwitcherSelection->setMaximum(
        document_.configuration().systemSettings.twoModules == 1 ? 1 : 0);
}

void ButtonPadPage::SetUpPageKeys() {
    const auto add = [this](Qt::Key key, void (ButtonPadPage::*turn)()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, turn);
        addAction(action);
    };
    add(Qt::Key_PageUp, &ButtonPadPage::btnPageUpClick);
    add(Qt::Key_PageDown, &ButtonPadPage::btnPageDownClick);
}

void ButtonPadPage::RefreshButtonPad() {
    ShowLibraryPanel();
    DrawPadButtons();
    ShowButtonOutputMap();
}

void ButtonPadPage::KeepPageWithinCount() {
    if (currentPage_ < document_.configuration().buttonPadSettings.pageCount) return;
    currentPage_ = 0;
    selectedButton_ = 0;
    RefreshButtonPad();
}

const vnk::PadButton& ButtonPadPage::SelectedPadButton() const {
    return document_.configuration().buttonPadSettings.buttonPages[currentPage_][selectedButton_];
}

int ButtonPadPage::SelectedButtonIcon() const {
    return SelectedPadButton().icon;
}

void ButtonPadPage::ShowPageLabel() {
    ui->lblCurrentPage->setText(QString::fromStdString(vnk::PageKeyLabel(
        currentPage_ + 1, document_.configuration().buttonPadSettings.pageCount)));
}

void ButtonPadPage::ShowPageCountMark() {
    for (QAction* entry : pageCountEntries_->actions())
        entry->setChecked(entry->data().toInt() ==
                          document_.configuration().buttonPadSettings.pageCount);
}

void ButtonPadPage::DrawPadButtons() {
    // One scratch picture for all twelve: a number that names no picture leaves the previous
    // button's picture in it.
    vnk::IconBitmap scratch;
    const vnk::ButtonPadSettings& pad = document_.configuration().buttonPadSettings;
    for (int k = 0; k < 12; ++k) {
        const int icon = pad.buttonPages[currentPage_][k].icon;
        const bool lit = k == static_cast<int>(selectedButton_);
        pad.icons.DrawIcon(scratch, icon, lit);
        vnk::sheet::ComposeButtonFace(padFaces_[k], scratch, buttonMask_);
        auto* face = static_cast<ClickableLabel*>(padButtonImages[k]);
        // A built-in icon has a picture twice as large for denser screens; the label scales the
        // face to its size smoothly either way.
        const double dpr = face->devicePixelRatio();
        const bool sharp = dpr > 1.0 && icon >= 1 && icon <= vnk::kBuiltInIconCount;
        face->setPixmap(QPixmap::fromImage(
            sharp ? ComposeFace(DisplayPicture(pad.icons, icon, lit, dpr), LargeButtonMask())
                  : padFaces_[k]));
        face->setChecked(lit);
        // The face is a picture: the icon's name says what it shows.
        face->setAccessibleDescription(IconTitle(icon));
    }
}

void ButtonPadPage::ShowButtonOutputMap() {
    const unsigned module = document_.selectedModule();
    const int base = module == 0 ? 1 : 7;
    for (int j = 0; j < 6; ++j) {
        outputMapChecks[j]->setText(QStringLiteral("High %1").arg(base + j));
        outputMapChecks[j + 6]->setText(QStringLiteral("Low %1").arg(base + j));
    }
    const vnk::PadButton& button = SelectedPadButton();
    for (unsigned k = 0; k < 12; ++k)
        outputMapChecks[k]->setChecked(button.drivesOutput[OutputSlotMap(module, k)] != 0);
}

void ButtonPadPage::btnCtrlrPadClick(int button) {
    selectedButton_ = static_cast<unsigned>(button);
    ShowButtonOutputMap();
    DrawPadButtons();
    RefreshLibraryHighlight();
    // Selecting a button counts as a change of the document.
    document_.markModified();
}

void ButtonPadPage::chkOutputSelectedClick(int box) {
    const int output = OutputSlotMap(document_.selectedModule(), static_cast<unsigned>(box));
    document_.setButtonDrives(static_cast<int>(currentPage_), static_cast<int>(selectedButton_),
                              output, outputMapChecks[box]->isChecked());
}

void ButtonPadPage::btnPageUpClick() {
    if (currentPage_ + 1 >= document_.configuration().buttonPadSettings.pageCount) return;
    ShowTurnedPage(currentPage_ + 1);
}

void ButtonPadPage::btnPageDownClick() {
    if (currentPage_ == 0) return;
    ShowTurnedPage(currentPage_ - 1);
}

void ButtonPadPage::ShowButton(const EditPlace& place) {
    if (place.padPage < 0 || place.button < 0) return;
    const auto page = static_cast<unsigned>(place.padPage);
    const auto button = static_cast<unsigned>(place.button);
    if (page >= document_.configuration().buttonPadSettings.pageCount) return;
    if (page == currentPage_ && button == selectedButton_) return;
    currentPage_ = page;
    selectedButton_ = button;
    ShowPageLabel();
    ShowButtonOutputMap();
    DrawPadButtons();
    RefreshLibraryHighlight();
}

void ButtonPadPage::ShowTurnedPage(unsigned page) {
    currentPage_ = page;
    selectedButton_ = 0;
    ShowPageLabel();
    ShowButtonOutputMap();
    DrawPadButtons();
    RefreshLibraryHighlight();
}

void ButtonPadPage::lblCurrentPageClick() {
    // Under the pointer for a click; below the key when it was pressed from the keyboard.
    QLabel* key = ui->lblCurrentPage;
    pmPageSelection->popup(key->underMouse() ? QCursor::pos()
                                             : key->mapToGlobal(QPoint(0, key->height())));
}

void ButtonPadPage::NumBtnPagesClick(int pages) {
    document_.setPageCount(pages);
}

void ButtonPadPage::udBtnPageSwitcherSelectionClick() {
    document_.setSelectedModule(static_cast<unsigned>(ui->udBtnPageSwitcherSelection->position()));
}

void ButtonPadPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // tabSheet15BtnCtrlrShow: the module chosen on the Outputs page.
    ui->udBtnPageSwitcherSelection->setPosition(static_cast<int>(document_.selectedModule()));
    ShowButtonOutputMap();
}
