// The on and off images of a custom icon: both from one crop with the off image grey, or each
// picked by hand.
#include <QCheckBox>

#include "icon_crop.h"
#include "icon_image.h"
#include "tform1.h"
#include "ui_frmMain.h"

namespace {

void Frame(QWidget* panel, bool marked) {
    panel->setStyleSheet(marked ? QStringLiteral("QFrame#%1 { background-color: rgb(255, 0, 0); }")
                                      .arg(panel->objectName())
                                : QString());
}

}  // namespace

void TForm1::MarkTargets(bool on, bool off) {
    Frame(ui->panelOnImageSelect, on);
    Frame(ui->panelOffImageSelect, off);
}

void TForm1::ShowCustomImages() {
    ui->imgCustomImageOn->setPixmap(QPixmap::fromImage(ToImage(customImageOn)));
    ui->imgCustomImageOff->setPixmap(QPixmap::fromImage(ToImage(customImageOff)));
}

void TForm1::OutputSelection(const CropGeometry& geometry) {
    // The selection is sampled straight into the 75 x 75 picture; greying a picked pixel gives
    // what greying the whole crop first would have given.
    if (ui->cbAutoGenOffImage->isChecked()) {
        if (RenderSelection(previewPicture, geometry, customImageOn)) {
            customImageOff = customImageOn;
            MakeOffImage(customImageOff);
        }
        onImageReady = offImageReady = true;
    } else if (targetIsOnImage) {
        RenderSelection(previewPicture, geometry, customImageOn);
        onImageReady = true;
    } else {
        RenderSelection(previewPicture, geometry, customImageOff);
        offImageReady = true;
    }
    ShowCustomImages();
}

void TForm1::cbAutoGenOffImageClick() {
    targetIsOnImage = true;
    if (ui->cbAutoGenOffImage->isChecked()) {
        MarkTargets(true, true);
        UpdateIconPreview();
    } else {
        MarkTargets(true, false);
    }
}

void TForm1::imgCustomImageOnClick() {
    if (ui->cbAutoGenOffImage->isChecked()) return;
    MarkTargets(true, false);
    targetIsOnImage = true;
}

void TForm1::imgCustomImageOffClick() {
    if (ui->cbAutoGenOffImage->isChecked()) return;
    MarkTargets(false, true);
    targetIsOnImage = false;
}
