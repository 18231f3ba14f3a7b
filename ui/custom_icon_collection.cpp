// The configuration's custom icons: added from the editor's two pictures, removed unless a
// button uses them, shown as tiles.
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "clickable_label.h"
#include "configuration_document.h"
#include "custom_icon_collection.h"
#include "custom_icons_page.h"
#include "dialogs.h"
#include "editor_texts.h"
#include "flow_layout.h"
#include "icon_image.h"
#include "picture_button.h"
#include "ui_custom_icons_page.h"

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

QWidget* CustomIconsPage::AddCustomIconTile(int slot, int margin) {
    if (!ui->fpCustomIcons->layout()) new FlowLayout(ui->fpCustomIcons);
    auto* tile = new ClickableLabel(ui->fpCustomIcons);
    tile->setObjectName(QStringLiteral("customIconTile"));
    tile->setProperty("tag", slot);
    tile->setProperty(FlowLayout::kMarginProperty, margin);
    tile->setFixedSize(75, 75);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setPixmap(TilePicture(document_.configuration().buttonPadSettings.icons, slot, false));
    connect(tile, &ClickableLabel::clicked, this,
            [this, tile] { CustomIconClick(tile->property("tag").toInt()); });
    ui->fpCustomIcons->layout()->addWidget(tile);
    customIconTiles.emplace_back(tile);
    return tile;
}

void CustomIconsPage::SetCustomIconScrollRange(int range, bool toEnd) {
    // The content is as tall as the range; the scroll bar follows from it.
    ui->fpCustomIcons->setMinimumHeight(range);
    ui->fpCustomIcons->layout()->activate();
    QScrollBar* bar = ui->sbCustomIcons->verticalScrollBar();
    bar->setMaximum(std::max(0, range - ui->sbCustomIcons->viewport()->height()));
    if (toEnd) bar->setValue(bar->maximum());
}

void CustomIconsPage::btnAddCustomImageClick() {
    if (!onImageReady_ || !offImageReady_) return;
    if (document_.configuration().buttonPadSettings.icons.CustomCount() >= vnk::kMaxCustomIcons) {
        dialogs_.inform(
            QString::fromUtf8(vnk::kCustomIconLimitMessage.data(),
                              static_cast<qsizetype>(vnk::kCustomIconLimitMessage.size())));
        return;
    }
    // The collection keeps copies: later renders do not change the added icon.
    {
        const QScopedValueRollback<bool> own(editingCollection_, true);
        document_.addCustomIcon(customImageOn_, customImageOff_);
    }
    const int slot = document_.configuration().buttonPadSettings.icons.CustomCount() - 1;
    QWidget* tile = AddCustomIconTile(slot, 3);
    ui->fpCustomIcons->layout()->activate();
    SetCustomIconScrollRange(std::max(ui->sbCustomIcons->height() + 1, tile->y() + tile->height()),
                             true);
}

void CustomIconsPage::CustomIconClick(int slot) {
    const vnk::IconSet& icons = document_.configuration().buttonPadSettings.icons;
    const int previous = selectedCustomIcon_ - vnk::kFirstCustomIcon;
    if (selectedCustomIcon_ != 0 && previous >= 0 &&
        previous < static_cast<int>(customIconTiles.size()))
        static_cast<QLabel*>(customIconTiles[previous].get())
            ->setPixmap(TilePicture(icons, previous, false));
    selectedCustomIcon_ = slot + vnk::kFirstCustomIcon;
    static_cast<QLabel*>(customIconTiles[slot].get())->setPixmap(TilePicture(icons, slot, true));
    ui->btnRemoveCustomImage->setEnabled(true);
}

void CustomIconsPage::btnRemoveCustomImageClick() {
    const vnk::ButtonPadSettings& pad = document_.configuration().buttonPadSettings;
    if (pad.icons.CustomCount() == 0) return;
    const int slot = selectedCustomIcon_ - vnk::kFirstCustomIcon;
    if (slot < 0 || slot >= vnk::kMaxCustomIcons || slot >= pad.icons.CustomCount()) return;
    if (const auto user = vnk::FirstButtonUsingIcon(pad.buttonPages, selectedCustomIcon_)) {
        dialogs_.inform(QString::fromStdString(vnk::IconInUseMessage(user->page, user->button)));
        return;
    }
    {
        const QScopedValueRollback<bool> own(editingCollection_, true);
        document_.removeCustomIcon(slot);
    }
    customIconTiles.erase(customIconTiles.begin() + slot);
    for (std::size_t i = slot; i < customIconTiles.size(); ++i)
        customIconTiles[i]->setProperty("tag", static_cast<int>(i));
    selectedCustomIcon_ = 0;
    ui->btnRemoveCustomImage->setEnabled(false);
    ui->fpCustomIcons->layout()->activate();
    const int height = ui->sbCustomIcons->height() + 1;
    int range = height;
    if (!customIconTiles.empty()) {
        const QWidget* last = customIconTiles.back().get();
        range = std::max(height, last->y() + last->height());
    }
    SetCustomIconScrollRange(range, false);
}

void CustomIconsPage::SetUpCollection() {
    connect(ui->btnAddCustomImage, &PictureButton::clicked, this,
            &CustomIconsPage::btnAddCustomImageClick);
    connect(ui->btnRemoveCustomImage, &PictureButton::clicked, this,
            &CustomIconsPage::btnRemoveCustomImageClick);
    // The page's own additions and removals update the tiles in place; anything else (undo,
    // redo, New, load) shows the collection afresh.
    connect(&document_, &ConfigurationDocument::changed, this, [this](ConfigurationParts parts) {
        if ((parts & ConfigurationPart::CustomIcons) && !editingCollection_) {
            RebuildCustomIconPanel();
            ui->btnRemoveCustomImage->setEnabled(false);
        }
    });
    connect(&document_, &ConfigurationDocument::replaced, this,
            [this] { RebuildCustomIconPanel(); });
    RebuildCustomIconPanel();
}

void CustomIconsPage::RebuildCustomIconPanel() {
    customIconTiles.clear();
    selectedCustomIcon_ = 0;
    if (!ui->fpCustomIcons->layout()) new FlowLayout(ui->fpCustomIcons);
    for (int slot = 0; slot < document_.configuration().buttonPadSettings.icons.CustomCount();
         ++slot)
        AddCustomIconTile(slot, 4);
    ui->fpCustomIcons->setMinimumHeight(0);
    ui->fpCustomIcons->layout()->activate();
    const int range = ui->fpCustomIcons->layout()->heightForWidth(ui->fpCustomIcons->width());
    SetCustomIconScrollRange(range, false);
    ui->sbCustomIcons->verticalScrollBar()->setValue(0);
}
