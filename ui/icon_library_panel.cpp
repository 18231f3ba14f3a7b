// The icon library beside the pad: a tile for every icon; a click gives it to the selected
// button, and the tile of that button's icon shows lit.

#include "clickable_label.h"
#include "flow_layout.h"
#include "icon_image.h"
#include "tform1.h"
#include "ui_frmMain.h"

namespace {

QPixmap IconPicture(const vnk::IconSet& icons, int number, bool on) {
    vnk::IconBitmap picture;
    icons.DrawIcon(picture, number, on);
    return QPixmap::fromImage(ToImage(picture));
}

}  // namespace

void TForm1::RebuildLibraryPanel() {
    if (!ui->fpAvailableImages->layout()) {
        auto* flow = new FlowLayout(ui->fpAvailableImages);
        flow->setItemMargins(6, 3);
    }
    libraryTiles.clear();
    for (int n = 1; n <= configuration.buttonPadSettings.icons.IconCount(); ++n)
        AddLibraryTile(n);
}

void TForm1::AddLibraryTile(int number) {
    auto* tile = new ClickableLabel(ui->fpAvailableImages);
    tile->setObjectName(QStringLiteral("libraryTile%1").arg(number));
    tile->setProperty("tag", number);
    tile->setScaledContents(true);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setPixmap(
        IconPicture(configuration.buttonPadSettings.icons, number, number == SelectedButtonIcon()));
    tile->setFixedSize(70, 70);
    connect(tile, &ClickableLabel::clicked, this, [this, number] { LibraryTileClick(number); });
    ui->fpAvailableImages->layout()->addWidget(tile);
    libraryTiles.emplace_back(tile);
}

void TForm1::RefreshLibraryHighlight() {
    const vnk::IconSet& icons = configuration.buttonPadSettings.icons;
    const int selected = SelectedButtonIcon();
    for (int i = 1; i <= icons.IconCount() && i <= static_cast<int>(libraryTiles.size()); ++i)
        static_cast<QLabel*>(libraryTiles[i - 1].get())
            ->setPixmap(IconPicture(icons, i, i == selected));
    ui->fpAvailableImages->update();
}

void TForm1::LibraryTileClick(int number) {
    SelectedPadButton().icon = number;
    DrawPadButtons();
    RefreshLibraryHighlight();
    isModified = true;
}
