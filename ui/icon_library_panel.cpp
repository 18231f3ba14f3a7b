// The icon library beside the pad: a tile for every icon; a click gives it to the selected
// button, and the tile of that button's icon shows lit.

#include <QScrollBar>

#include "button_pad_page.h"
#include "clickable_label.h"
#include "configuration_document.h"
#include "flow_layout.h"
#include "icon_image.h"
#include "ui_button_pad_page.h"
#include "wheel_scroll.h"

namespace {

QPixmap IconPicture(const vnk::IconSet& icons, int number, bool on) {
    vnk::IconBitmap picture;
    icons.DrawIcon(picture, number, on);
    return QPixmap::fromImage(ToImage(picture));
}

}  // namespace

void ButtonPadPage::RebuildLibraryPanel() {
    if (!ui->fpAvailableImages->layout()) {
        auto* flow = new FlowLayout(ui->fpAvailableImages);
        flow->setItemMargins(6, 3);
    }
    libraryTiles.clear();
    for (int n = 1; n <= document_.configuration().buttonPadSettings.icons.IconCount(); ++n)
        AddLibraryTile(n);
}

void ButtonPadPage::AddLibraryTile(int number) {
    auto* tile = new ClickableLabel(ui->fpAvailableImages);
    tile->setObjectName(QStringLiteral("libraryTile%1").arg(number));
    tile->setProperty("tag", number);
    tile->setScaledContents(true);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setPixmap(IconPicture(document_.configuration().buttonPadSettings.icons, number,
                                number == SelectedButtonIcon()));
    tile->setFixedSize(70, 70);
    connect(tile, &ClickableLabel::clicked, this, [this, number] { LibraryTileClick(number); });
    ui->fpAvailableImages->layout()->addWidget(tile);
    libraryTiles.emplace_back(tile);
}

void ButtonPadPage::RefreshLibraryHighlight() {
    const vnk::IconSet& icons = document_.configuration().buttonPadSettings.icons;
    const int selected = SelectedButtonIcon();
    for (int i = 1; i <= icons.IconCount() && i <= static_cast<int>(libraryTiles.size()); ++i)
        static_cast<QLabel*>(libraryTiles[i - 1].get())
            ->setPixmap(IconPicture(icons, i, i == selected));
    ui->fpAvailableImages->update();
}

void ButtonPadPage::LibraryTileClick(int number) {
    // The icon the button already has still counts as a change.
    if (!document_.setButtonIcon(static_cast<int>(currentPage_), static_cast<int>(selectedButton_),
                                 number))
        document_.markModified();
}

bool ButtonPadPage::ScrollLibraryByWheel(int delta, const QPoint& globalPosition) {
    if (!IsUnderPointer(ui->sbIconLibrary, globalPosition)) return false;
    ScrollByWheel(ui->sbIconLibrary->verticalScrollBar(), delta);
    return true;
}
