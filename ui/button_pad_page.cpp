// The "15 Button Pad Controller" tab: the pad's faces, its pages and the outputs each button
// drives.
#include <QActionGroup>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>

#include <stdexcept>

#include "button_face.h"
#include "clickable_label.h"
#include "output_slot_map.h"
#include "tform1.h"
#include "ui_frmMain.h"
#include "up_down.h"

void TForm1::SetUpButtonPadPage() {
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
        connect(face, &ClickableLabel::clicked, this, [this, k] { btnCtrlrPadClick(k); });
        outputMapChecks[k]->setProperty("tag", k);
        outputMapChecks[k]->setStyleSheet(QStringLiteral("color: white;"));
        connect(outputMapChecks[k], &QCheckBox::clicked, this,
                [this, k] { chkOutputSelectedClick(k); });
    }

    buttonMask_ =
        QImage(QStringLiteral(":/ui/button_mask.png")).convertToFormat(QImage::Format_ARGB32);
    if (buttonMask_.size() != QSize(75, 75))
        throw std::runtime_error("missing picture of the button mask");
    ui->imgBtnMask->setPixmap(QPixmap::fromImage(buttonMask_));
    ui->imgKeypad->setPixmap(QPixmap(QStringLiteral(":/ui/keypad.png")));
    ui->imgPageUp->setPixmap(QPixmap(QStringLiteral(":/ui/key_page_up.png")));
    ui->imgPageDown->setPixmap(QPixmap(QStringLiteral(":/ui/key_page_down.png")));
    ui->imgBtnNumPagesSelect->setPixmap(QPixmap(QStringLiteral(":/ui/key_page.png")));
    ui->lblCurrentPage->setStyleSheet(QStringLiteral("color: white;"));
    ui->lblCurrentPage->setCursor(Qt::PointingHandCursor);
    ui->lblIconLibraryHeader->setStyleSheet(
        QStringLiteral("background-color: rgb(237, 28, 36); color: white; font-weight: bold;"));

    pmPageSelection = new QMenu(this);
    pmPageSelection->setObjectName(QStringLiteral("pmPageSelection"));
    QMenu* pages = pmPageSelection->addMenu(QStringLiteral("№ Button Pages"));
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

    connect(ui->lblCurrentPage, &ClickableLabel::clicked, this, &TForm1::lblCurrentPageClick);
    connect(ui->imgPageUp, &ClickableLabel::clicked, this, &TForm1::btnPageUpClick);
    connect(ui->imgPageDown, &ClickableLabel::clicked, this, &TForm1::btnPageDownClick);
    connect(ui->udBtnPageSwitcherSelection, &UpDown::positionChanged, this,
            &TForm1::udBtnPageSwitcherSelectionClick);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (ui->PageControl1->widget(index) == ui->tabSheet15BtnCtrlr) tabSheet15BtnCtrlrShow();
    });
}

vnk::PadButton& TForm1::SelectedPadButton() {
    return configuration.buttonPadSettings.buttonPages[currentPage][selectedButton];
}

int TForm1::SelectedButtonIcon() const {
    return configuration.buttonPadSettings.buttonPages[currentPage][selectedButton].icon;
}

void TForm1::ShowPageLabel() {
    ui->lblCurrentPage->setText(QStringLiteral("Page %1 of %2")
                                    .arg(currentPage + 1)
                                    .arg(configuration.buttonPadSettings.pageCount));
}

void TForm1::ShowPageCountMark() {
    for (QAction* entry : pageCountEntries_->actions())
        entry->setChecked(entry->data().toInt() == configuration.buttonPadSettings.pageCount);
}

void TForm1::DrawPadButtons() {
    // One scratch picture for all twelve: a number that names no picture leaves the previous
    // button's picture in it.
    vnk::IconBitmap scratch;
    const vnk::IconSet& icons = configuration.buttonPadSettings.icons;
    for (int k = 0; k < 12; ++k) {
        const int icon = configuration.buttonPadSettings.buttonPages[currentPage][k].icon;
        icons.DrawIcon(scratch, icon, k == static_cast<int>(selectedButton));
        ComposeButtonFace(padFaces_[k], scratch, buttonMask_);
        padButtonImages[k]->setPixmap(QPixmap::fromImage(padFaces_[k]));
    }
}

void TForm1::ShowButtonOutputMap() {
    const int base = selectedModule == 0 ? 1 : 7;
    for (int j = 0; j < 6; ++j) {
        outputMapChecks[j]->setText(QStringLiteral("High %1").arg(base + j));
        outputMapChecks[j + 6]->setText(QStringLiteral("Low %1").arg(base + j));
    }
    const vnk::PadButton& button = SelectedPadButton();
    for (unsigned k = 0; k < 12; ++k)
        outputMapChecks[k]->setChecked(button.drivesOutput[OutputSlotMap(selectedModule, k)] != 0);
}

void TForm1::btnCtrlrPadClick(int button) {
    selectedButton = static_cast<unsigned>(button);
    ShowButtonOutputMap();
    DrawPadButtons();
    RefreshLibraryHighlight();
    isModified = true;
}

void TForm1::chkOutputSelectedClick(int box) {
    SelectedPadButton().drivesOutput[OutputSlotMap(selectedModule, static_cast<unsigned>(box))] =
        outputMapChecks[box]->isChecked() ? 1 : 0;
    isModified = true;
}

void TForm1::btnPageUpClick() {
    if (currentPage + 1 >= configuration.buttonPadSettings.pageCount) return;
    ShowTurnedPage(currentPage + 1);
}

void TForm1::btnPageDownClick() {
    if (currentPage == 0) return;
    ShowTurnedPage(currentPage - 1);
}

void TForm1::ShowTurnedPage(unsigned page) {
    currentPage = page;
    selectedButton = 0;
    ShowPageLabel();
    ShowButtonOutputMap();
    DrawPadButtons();
    RefreshLibraryHighlight();
}

void TForm1::lblCurrentPageClick() {
    pmPageSelection->popup(QCursor::pos());
}

void TForm1::NumBtnPagesClick(int pages) {
    std::uint8_t& pageCount = configuration.buttonPadSettings.pageCount;
    if (pages == pageCount) return;
    pageCount = static_cast<std::uint8_t>(pages);
    if (currentPage >= static_cast<unsigned>(pages)) {
        currentPage = 0;
        selectedButton = 0;
        RefreshButtonPad();
    }
    ShowPageLabel();
    isModified = true;
}

void TForm1::udBtnPageSwitcherSelectionClick() {
    selectedModule = static_cast<unsigned>(ui->udBtnPageSwitcherSelection->position());
    ShowButtonOutputMap();
}

void TForm1::tabSheet15BtnCtrlrShow() {
    ui->udBtnPageSwitcherSelection->setPosition(static_cast<int>(selectedModule));
    ShowButtonOutputMap();
}
