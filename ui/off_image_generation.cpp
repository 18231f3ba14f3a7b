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

void TForm1::OutputCrop(QImage crop) {
    if (ui->cbAutoGenOffImage->isChecked()) {
        ScaleToIcon(crop, customImageOn);
        // Grey at the crop's own resolution, before the scaling.
        MakeOffImage(crop);
        ScaleToIcon(crop, customImageOff);
        onImageReady = offImageReady = true;
    } else if (targetIsOnImage) {
        ScaleToIcon(crop, customImageOn);
        onImageReady = true;
    } else {
        ScaleToIcon(crop, customImageOff);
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
