// The picture preview of the "Custom Icons" tab: a square part of a picture, chosen by drag,
// wheel and the zoom buttons, becomes a 75 x 75 icon picture.
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include "dialogs.h"
#include "icon_crop.h"
#include "paint_box.h"
#include "picture_button.h"
#include "picture_file.h"
#include "tform1.h"
#include "ui_frmMain.h"

namespace {

const QString kPictureFilter = QStringLiteral(
    "All (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp;|Portable Network Graphics "
    "(*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps "
    "(*.bmp)|*.bmp");

constexpr int kSmallestSelection = 25;

// A one-pixel frame painted with a hatched brush, like a dotted marquee.
void HatchedFrame(QPainter& painter, const QRect& area, const QBrush& brush) {
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), brush);
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), brush);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), brush);
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), brush);
}

}  // namespace

void TForm1::btnLoadNewImageOldClick() {
    const std::optional<QString> chosen = dialogs_.openPicture(kPictureFilter);
    if (!chosen || !QFileInfo::exists(*chosen)) return;
    // A file that is not a whole picture leaves the preview as it was.
    std::optional<QImage> picture = ReadPictureFile(*chosen);
    if (!picture) {
        dialogs_.inform(QStringLiteral("The file selected is invalid or not supported"));
        return;
    }
    previewPicture = std::move(*picture);
    ui->imgNewImage->setPixmap(QPixmap::fromImage(previewPicture.scaled(
        kPreviewSide, kPreviewSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    selectionCentreX = selectionCentreY = kPreviewSide / 2;
    selectionSize = kPreviewSide;
    previewLoaded = true;
    UpdateIconPreview();
}

void TForm1::UpdateIconPreview() {
    if (!previewLoaded) return;
    const CropGeometry geometry =
        ComputeCrop(selectionCentreX, selectionCentreY, selectionSize, kPreviewSide,
                    previewPicture.width(), previewPicture.height());
    selectionRect = {geometry.selectionLeft, geometry.selectionTop, geometry.selectionRight,
                     geometry.selectionBottom};
    OutputSelection(geometry);
    ui->PaintBox1->update();
    if (onImageReady && offImageReady) ui->btnAddCustomImage->setEnabled(true);
}

void TForm1::btnZoomInOldClick() {
    if (!previewLoaded || selectionSize < kSmallestSelection + 1) return;
    --selectionSize;
    UpdateIconPreview();
}

void TForm1::btnZoomOutOldClick() {
    if (!previewLoaded || selectionSize >= kPreviewSide) return;
    ++selectionSize;
    UpdateIconPreview();
}

void TForm1::PaintBox1MouseDown(const QPoint& position) {
    if (!previewLoaded) return;
    selectionCentreX = position.x();
    selectionCentreY = position.y();
    dragging = true;
    UpdateIconPreview();
}

void TForm1::PaintBox1MouseMove(const QPoint& position) {
    if (!dragging) return;
    selectionCentreX = position.x();
    selectionCentreY = position.y();
    UpdateIconPreview();
}

void TForm1::PaintBox1MouseUp() {
    dragging = false;
}

void TForm1::PaintBox1MouseLeave() {
    dragging = false;
}

void TForm1::tmrSelectionTimerTimer() {
    blinkPhase = !blinkPhase;
    ui->PaintBox1->update();
}

void TForm1::PaintBox1Paint(QPainter& painter) {
    if (previewLoaded) {
        const QRect selection(QPoint(selectionRect[0], selectionRect[1]),
                              QPoint(selectionRect[2] - 1, selectionRect[3] - 1));
        HatchedFrame(painter, selection,
                     QBrush(blinkPhase ? Qt::white : Qt::black, Qt::DiagCrossPattern));
    } else {
        HatchedFrame(painter, ui->PaintBox1->rect(),
                     QBrush(QColor(192, 192, 192), Qt::BDiagPattern));
    }
}

void TForm1::SetUpCustomIconsPage() {
    ui->Panel8->setStyleSheet(QStringLiteral("QFrame#Panel8 { background-color: white; }"));
    ui->Panel9->setStyleSheet(
        QStringLiteral("QFrame#Panel9 { background-color: rgb(237, 28, 36); }"));
    ui->Panel7->setStyleSheet(
        QStringLiteral("QFrame#Panel7 { background-color: rgb(237, 28, 36); }"
                       "QLabel { color: white; font-weight: bold; }"));
    for (PictureButton* button :
         {ui->btnLoadNewImage, ui->btnAddCustomImage, ui->btnRemoveCustomImage})
        button->setPictures(&smallBtnImageList, 0, 1);
    for (PictureButton* button : {ui->btnZoomIn, ui->btnZoomOut})
        button->setPictures(&smallSquareBtnImgList, 0, 1);
    ui->btnAddCustomImage->setEnabled(false);
    ui->btnRemoveCustomImage->setEnabled(false);

    ui->PaintBox1->onPaint = [this](QPainter& painter) { PaintBox1Paint(painter); };
    connect(ui->PaintBox1, &PaintBox::mouseDown, this, &TForm1::PaintBox1MouseDown);
    connect(ui->PaintBox1, &PaintBox::mouseMove, this, &TForm1::PaintBox1MouseMove);
    connect(ui->PaintBox1, &PaintBox::mouseUp, this, &TForm1::PaintBox1MouseUp);
    connect(ui->PaintBox1, &PaintBox::mouseLeave, this, &TForm1::PaintBox1MouseLeave);
    connect(ui->btnLoadNewImage, &PictureButton::clicked, this, &TForm1::btnLoadNewImageOldClick);
    connect(ui->btnZoomIn, &PictureButton::clicked, this, &TForm1::btnZoomInOldClick);
    connect(ui->btnZoomOut, &PictureButton::clicked, this, &TForm1::btnZoomOutOldClick);

    tmrSelectionTimer = new QTimer(this);
    tmrSelectionTimer->setObjectName(QStringLiteral("tmrSelectionTimer"));
    tmrSelectionTimer->setInterval(500);
    connect(tmrSelectionTimer, &QTimer::timeout, this, &TForm1::tmrSelectionTimerTimer);
    tmrSelectionTimer->start();

    customImageOn.pixels.fill(255);
    customImageOff.pixels.fill(255);
    ShowCustomImages();
    connect(ui->cbAutoGenOffImage, &QCheckBox::clicked, this, &TForm1::cbAutoGenOffImageClick);
    connect(ui->imgCustomImageOn, &ClickableLabel::clicked, this, &TForm1::imgCustomImageOnClick);
    connect(ui->imgCustomImageOff, &ClickableLabel::clicked, this, &TForm1::imgCustomImageOffClick);
    if (!ui->cbAutoGenOffImage->isChecked()) {
        MarkTargets(true, false);
        targetIsOnImage = true;
    }

    connect(ui->btnAddCustomImage, &PictureButton::clicked, this, &TForm1::btnAddCustomImageClick);
    connect(ui->btnRemoveCustomImage, &PictureButton::clicked, this,
            &TForm1::btnRemoveCustomImageClick);
}
