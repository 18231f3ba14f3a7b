// The on and off images of a custom icon: both from one crop with the off image grey, or each
// picked by hand.
#include <QCheckBox>

#include <utility>

#include "clickable_label.h"
#include "custom_icons_page.h"
#include "editor_texts.h"
#include "icon_image.h"
#include "picture_crop.h"
#include "ui_custom_icons_page.h"

namespace {

void Frame(QWidget* panel, bool marked) {
    panel->setStyleSheet(marked ? QStringLiteral("QFrame#%1 { background-color: rgb(255, 0, 0); }")
                                      .arg(panel->objectName())
                                : QString());
}

}  // namespace

void CustomIconsPage::SetUpOffImageGeneration() {
    // Each picture is a button that makes it the one the preview renders into.
    for (const auto& [image, caption] : {std::pair{ui->imgCustomImageOn, vnk::kOnImageCaption},
                                         std::pair{ui->imgCustomImageOff, vnk::kOffImageCaption}}) {
        image->setAccessibleName(
            QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
        image->setCheckable(true);
    }
    customImageOn_.pixels.fill(255);
    customImageOff_.pixels.fill(255);
    ShowCustomImages();
    connect(ui->cbAutoGenOffImage, &QCheckBox::clicked, this,
            &CustomIconsPage::cbAutoGenOffImageClick);
    connect(ui->imgCustomImageOn, &ClickableLabel::clicked, this,
            &CustomIconsPage::imgCustomImageOnClick);
    connect(ui->imgCustomImageOff, &ClickableLabel::clicked, this,
            &CustomIconsPage::imgCustomImageOffClick);
    if (!ui->cbAutoGenOffImage->isChecked()) {
        MarkTargets(true, false);
        targetIsOnImage_ = true;
    } else {
        // Both are rendered into; the frames show only once a choice was made.
        ui->imgCustomImageOn->setChecked(true);
        ui->imgCustomImageOff->setChecked(true);
    }
}

void CustomIconsPage::MarkTargets(bool on, bool off) {
    Frame(ui->panelOnImageSelect, on);
    Frame(ui->panelOffImageSelect, off);
    ui->imgCustomImageOn->setChecked(on);
    ui->imgCustomImageOff->setChecked(off);
}

void CustomIconsPage::ShowCustomImages() {
    ui->imgCustomImageOn->setPixmap(QPixmap::fromImage(ToImage(customImageOn_)));
    ui->imgCustomImageOff->setPixmap(QPixmap::fromImage(ToImage(customImageOff_)));
}

void CustomIconsPage::OutputSelection(const CropGeometry& geometry) {
    // The selection is sampled straight into the 75 x 75 picture; greying a picked pixel gives
    // what greying the whole crop first would have given.
    if (ui->cbAutoGenOffImage->isChecked()) {
        if (RenderSelection(previewPicture_, geometry, customImageOn_)) {
            customImageOff_ = customImageOn_;
            MakeOffImage(customImageOff_);
        }
        onImageReady_ = offImageReady_ = true;
    } else if (targetIsOnImage_) {
        RenderSelection(previewPicture_, geometry, customImageOn_);
        onImageReady_ = true;
    } else {
        RenderSelection(previewPicture_, geometry, customImageOff_);
        offImageReady_ = true;
    }
    ShowCustomImages();
}

void CustomIconsPage::cbAutoGenOffImageClick() {
    targetIsOnImage_ = true;
    if (ui->cbAutoGenOffImage->isChecked()) {
        MarkTargets(true, true);
        UpdateIconPreview();
    } else {
        MarkTargets(true, false);
    }
}

void CustomIconsPage::imgCustomImageOnClick() {
    if (ui->cbAutoGenOffImage->isChecked()) return;
    MarkTargets(true, false);
    targetIsOnImage_ = true;
}

void CustomIconsPage::imgCustomImageOffClick() {
    if (ui->cbAutoGenOffImage->isChecked()) return;
    MarkTargets(false, true);
    targetIsOnImage_ = false;
}
