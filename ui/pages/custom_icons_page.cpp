// The "Custom Icons" tab: set-up of its panels; the editor, the off images and the collection
// each live in a file of their own.
#include "custom_icons_page.h"

#include "configuration_document.h"
#include "editor_texts.h"
#include "picture_button.h"
#include "ui_custom_icons_page.h"
#include "wheel_first.h"
#include "window_resources.h"
#include "words.h"

#include <utility>

CustomIconsPage::CustomIconsPage(ConfigurationDocument& document, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::CustomIconsPage>()),
      document_(document),
      dialogs_(dialogs) {
    ui->setupUi(this);
    SetPictureWhenShown(ui->imgCustomIconsBackground,
                        QStringLiteral(":/ui/background_custom_icons.png"));
    smallBtnImageList = ImageList::FromWindowPictures({"small_button", "small_button_pressed"});
    smallSquareBtnImgList =
        ImageList::FromWindowPictures({"square_button", "square_button_pressed"});

    for (PictureButton* button :
         {ui->btnLoadNewImage, ui->btnAddCustomImage, ui->btnRemoveCustomImage})
        button->setPictures(&smallBtnImageList, 0, 1);
    for (PictureButton* button : {ui->btnZoomIn, ui->btnZoomOut})
        button->setPictures(&smallSquareBtnImgList, 0, 1);
    ui->btnAddCustomImage->setEnabled(false);
    ui->btnRemoveCustomImage->setEnabled(false);

    ShowWords();
    SetUpEditor();
    SetUpOffImageGeneration();
    SetUpCollection();
    // The wheel zooms the preview and scrolls the collection, whatever control it is over.
    const auto wheel = [this](int delta, const QPoint& at) { return UseWheel(delta, at); };
    new WheelFirst(ui->PaintBox1, wheel);
    new WheelFirst(ui->sbCustomIcons, wheel);
}

void CustomIconsPage::ShowWords() {
    const std::pair<QWidget*, std::string_view> names[] = {
        {ui->btnLoadNewImage, vnk::kLoadPictureName},
        {ui->btnZoomIn, vnk::kZoomInName},
        {ui->btnZoomOut, vnk::kZoomOutName},
        {ui->PaintBox1, vnk::kPicturePreviewName},
        {ui->btnAddCustomImage, vnk::kAddCustomIconName},
        {ui->btnRemoveCustomImage, vnk::kRemoveCustomIconName},
    };
    for (const auto& [control, name] : names)
        control->setAccessibleName(Words(name));
    const std::pair<QWidget*, std::string_view> hints[] = {
        {ui->btnLoadNewImage, vnk::kLoadPictureHint},
        {ui->btnZoomIn, vnk::kZoomInHint},
        {ui->btnZoomOut, vnk::kZoomOutHint},
        {ui->cbAutoGenOffImage, vnk::kAutoGenerateOffImageHint},
        {ui->btnAddCustomImage, vnk::kAddCustomIconHint},
        {ui->btnRemoveCustomImage, vnk::kRemoveCustomIconHint},
    };
    for (const auto& [control, hint] : hints)
        control->setToolTip(Words(hint));
    ui->Label17->setText(Words(vnk::kPreviewCaption));
    ui->lblOnImage->setText(Words(vnk::kOnImageCaption));
    ui->lblOffImage->setText(Words(vnk::kOffImageCaption));
    ui->cbAutoGenOffImage->setText(Words(vnk::kAutoGenerateOffImage));
    ui->lblCustomIconLibraryCaption->setText(WithIndentOf(ui->lblCustomIconLibraryCaption->text(),
                                                          Words(vnk::kCustomIconLibraryHeader)));
}

CustomIconsPage::~CustomIconsPage() = default;
