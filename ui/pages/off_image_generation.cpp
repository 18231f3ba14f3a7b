// The on and off images of a custom icon: both from one crop with the off image grey, or each
// picked by hand.
#include <QCheckBox>

#include <utility>

#include "clickable_label.h"
#include "custom_icons_page.h"
#include "editor_texts.h"
#include "icon_image.h"
#include "image_framing.h"
#include "ui_custom_icons_page.h"
#include "words.h"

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
        image->setAccessibleName(Words(caption));
        image->setCheckable(true);
    }
    ShowCustomImages();
    connect(ui->cbAutoGenOffImage, &QCheckBox::clicked, this,
            &CustomIconsPage::cbAutoGenOffImageClick);
    connect(ui->imgCustomImageOn, &ClickableLabel::clicked, this,
            &CustomIconsPage::imgCustomImageOnClick);
    connect(ui->imgCustomImageOff, &ClickableLabel::clicked, this,
            &CustomIconsPage::imgCustomImageOffClick);
    // The box starts as the session's editor is: both images made at once, or the on image.
    ui->cbAutoGenOffImage->setChecked(Editor().automatic());
    if (!Editor().automatic()) {
        MarkTargets();
    } else {
        // Both are rendered into; the frames show only once a choice was made.
        ui->imgCustomImageOn->setChecked(true);
        ui->imgCustomImageOff->setChecked(true);
    }
}

bool CustomIconsPage::targetIsOnImage() const {
    return Editor().targetIsOn();
}

bool CustomIconsPage::onImageReady() const {
    return Editor().ready(true);
}

bool CustomIconsPage::offImageReady() const {
    return Editor().ready(false);
}

const vnk::IconBitmap& CustomIconsPage::customImageOn() const {
    return Editor().image(true);
}

const vnk::IconBitmap& CustomIconsPage::customImageOff() const {
    return Editor().image(false);
}

void CustomIconsPage::MarkTargets() {
    const vnk::editor::FramedImages framed =
        vnk::editor::ImagesFramed(Editor().automatic(), Editor().targetIsOn());
    Frame(ui->panelOnImageSelect, framed.on);
    Frame(ui->panelOffImageSelect, framed.off);
    ui->imgCustomImageOn->setChecked(framed.on);
    ui->imgCustomImageOff->setChecked(framed.off);
}

void CustomIconsPage::ShowCustomImages() {
    ui->imgCustomImageOn->setPixmap(QPixmap::fromImage(ToImage(Editor().image(true))));
    ui->imgCustomImageOff->setPixmap(QPixmap::fromImage(ToImage(Editor().image(false))));
}

void CustomIconsPage::cbAutoGenOffImageClick() {
    const bool automatic = ui->cbAutoGenOffImage->isChecked();
    // Ticked, one render makes both images at once.
    document_.iconEditor().setAutomatic(automatic);
    MarkTargets();
    ShowEditor();
}

void CustomIconsPage::imgCustomImageOnClick() {
    if (Editor().automatic()) return;
    document_.iconEditor().setTargetOn(true);
    MarkTargets();
}

void CustomIconsPage::imgCustomImageOffClick() {
    if (Editor().automatic()) return;
    document_.iconEditor().setTargetOn(false);
    MarkTargets();
}
