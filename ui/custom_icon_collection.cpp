// The configuration's custom icons: added from the editor's two pictures, removed unless a
// button uses them, shown as tiles.
#include <QPainter>
#include <QScrollBar>

#include "clickable_label.h"
#include "dialogs.h"
#include "flow_layout.h"
#include "icon_image.h"
#include "picture_button.h"
#include "tform1.h"
#include "ui_frmMain.h"

namespace {

QPixmap TilePicture(const vnk::IconSet& icons, int slot, bool selected) {
    QImage picture = ToImage((*icons.customOn)[slot]);
    if (selected) {
        // A red frame two pixels wide along the tile's edge.
        QPainter painter(&picture);
        painter.setPen(QPen(QColor(255, 0, 0), 1));
        painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
        painter.drawRect(1, 1, picture.width() - 3, picture.height() - 3);
    }
    return QPixmap::fromImage(picture);
}

}  // namespace

QWidget* TForm1::AddCustomIconTile(int slot, int margin) {
    if (!ui->fpCustomIcons->layout()) new FlowLayout(ui->fpCustomIcons);
    auto* tile = new ClickableLabel(ui->fpCustomIcons);
    tile->setObjectName(QStringLiteral("customIconTile"));
    tile->setProperty("tag", slot);
    tile->setProperty(FlowLayout::kMarginProperty, margin);
    tile->setFixedSize(75, 75);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setPixmap(TilePicture(configuration.buttonPadSettings.icons, slot, false));
    connect(tile, &ClickableLabel::clicked, this,
            [this, tile] { CustomIconClick(tile->property("tag").toInt()); });
    ui->fpCustomIcons->layout()->addWidget(tile);
    customIconTiles.emplace_back(tile);
    return tile;
}

void TForm1::SetCustomIconScrollRange(int range, bool toEnd) {
    // The content is as tall as the range; the scroll bar follows from it.
    ui->fpCustomIcons->setMinimumHeight(range);
    ui->fpCustomIcons->layout()->activate();
    QScrollBar* bar = ui->sbCustomIcons->verticalScrollBar();
    bar->setMaximum(std::max(0, range - ui->sbCustomIcons->viewport()->height()));
    if (toEnd) bar->setValue(bar->maximum());
}

void TForm1::btnAddCustomImageClick() {
    if (!onImageReady || !offImageReady) return;
    vnk::IconSet& icons = configuration.buttonPadSettings.icons;
    if (icons.CustomCount() >= vnk::kMaxCustomIcons) {
        dialogs_.inform(
            QStringLiteral("There is a limit of 60 custom images - please remove an existing one "
                           "before adding new "
                           "ones"));
        return;
    }
    // The lists keep copies: later renders do not change the added icon.
    icons.customOn->push_back(customImageOn);
    icons.customOff->push_back(customImageOff);
    QWidget* tile = AddCustomIconTile(icons.CustomCount() - 1, 3);
    RefreshButtonPad();
    ui->fpCustomIcons->layout()->activate();
    SetCustomIconScrollRange(std::max(ui->sbCustomIcons->height() + 1, tile->y() + tile->height()),
                             true);
    isModified = true;
}

void TForm1::CustomIconClick(int slot) {
    const vnk::IconSet& icons = configuration.buttonPadSettings.icons;
    const int previous = selectedCustomIcon - vnk::kFirstCustomIcon;
    if (selectedCustomIcon != 0 && previous >= 0 &&
        previous < static_cast<int>(customIconTiles.size()))
        static_cast<QLabel*>(customIconTiles[previous].get())
            ->setPixmap(TilePicture(icons, previous, false));
    selectedCustomIcon = slot + vnk::kFirstCustomIcon;
    static_cast<QLabel*>(customIconTiles[slot].get())->setPixmap(TilePicture(icons, slot, true));
    ui->btnRemoveCustomImage->setEnabled(true);
}

void TForm1::btnRemoveCustomImageClick() {
    vnk::IconSet& icons = configuration.buttonPadSettings.icons;
    if (icons.CustomCount() == 0) return;
    const int slot = selectedCustomIcon - vnk::kFirstCustomIcon;
    if (slot < 0 || slot >= vnk::kMaxCustomIcons || slot >= icons.CustomCount()) return;
    auto& pages = configuration.buttonPadSettings.buttonPages;
    for (int p = 0; p < vnk::kPageCount; ++p) {
        for (int b = 0; b < vnk::kButtonsPerPage; ++b) {
            if (pages[p][b].icon == selectedCustomIcon) {
                dialogs_.inform(
                    QStringLiteral("Icon in use for button %1 on page %2. Please change "
                                   "the icon before deleting.")
                        .arg(b + 1)
                        .arg(p + 1));
                return;
            }
        }
    }
    icons.customOn->erase(icons.customOn->begin() + slot);
    icons.customOff->erase(icons.customOff->begin() + slot);
    customIconTiles.erase(customIconTiles.begin() + slot);
    for (std::size_t i = slot; i < customIconTiles.size(); ++i)
        customIconTiles[i]->setProperty("tag", static_cast<int>(i));
    // The icons after the removed one move down a number; the buttons showing them follow, so
    // every button keeps its picture and every number stays one the file can hold.
    for (auto& page : pages)
        for (vnk::PadButton& button : page)
            if (button.icon > selectedCustomIcon) --button.icon;
    selectedCustomIcon = 0;
    ui->btnRemoveCustomImage->setEnabled(false);
    RefreshButtonPad();
    ui->fpCustomIcons->layout()->activate();
    const int height = ui->sbCustomIcons->height() + 1;
    int range = height;
    if (!customIconTiles.empty()) {
        const QWidget* last = customIconTiles.back().get();
        range = std::max(height, last->y() + last->height());
    }
    SetCustomIconScrollRange(range, false);
    isModified = true;
}

void TForm1::RebuildCustomIconPanel() {
    customIconTiles.clear();
    if (!ui->fpCustomIcons->layout()) new FlowLayout(ui->fpCustomIcons);
    for (int slot = 0; slot < configuration.buttonPadSettings.icons.CustomCount(); ++slot)
        AddCustomIconTile(slot, 4);
    ui->fpCustomIcons->setMinimumHeight(0);
    ui->fpCustomIcons->layout()->activate();
    const int range = ui->fpCustomIcons->layout()->heightForWidth(ui->fpCustomIcons->width());
    SetCustomIconScrollRange(range, false);
    ui->sbCustomIcons->verticalScrollBar()->setValue(0);
}
