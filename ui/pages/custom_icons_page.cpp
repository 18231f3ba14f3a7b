// The "Custom Icons" tab: set-up of its panels; the editor, the off images and the collection
// each live in a file of their own.
#include "custom_icons_page.h"

#include "configuration_document.h"
#include "picture_button.h"
#include "ui_custom_icons_page.h"
#include "window_resources.h"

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

    SetUpEditor();
    SetUpOffImageGeneration();
    SetUpCollection();
}

CustomIconsPage::~CustomIconsPage() = default;
