// The configuration's custom icons: added from the editor's two pictures, removed unless a
// button uses them, shown as tiles.
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "clickable_label.h"
#include "configuration_document.h"
#include "custom_icons_page.h"
#include "dialogs.h"
#include "editor_texts.h"
#include "flow_layout.h"
#include "focus_grid.h"
#include "icon_image.h"
#include "picture_button.h"
#include "ui_custom_icons_page.h"

namespace {

// A tile's slot decides its name: removing an icon renumbers the tiles after it.
void NumberTile(QWidget* tile, int slot) {
    tile->setProperty("tag", slot);
    tile->setAccessibleName(QString::fromStdString(vnk::CustomIconTileName(slot)));
}

// `dpr`: the screen's pixel ratio; the 75 x 75 picture is scaled to it smoothly.
QPixmap TilePicture(const vnk::IconSet& icons, int slot, bool selected, double dpr) {
    QImage picture = ToImage((*icons.customOn)[slot]);
    if (dpr != 1.0) {
        const int side = qRound(picture.width() * dpr);
        picture = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(dpr);
    }
    if (selected) {
        // A red frame two pixels wide along the tile's edge.
        const QSize size = picture.deviceIndependentSize().toSize();
        QPainter painter(&picture);
        painter.setPen(QPen(QColor(255, 0, 0), 1));
        painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
        painter.drawRect(1, 1, size.width() - 3, size.height() - 3);
    }
    return QPixmap::fromImage(picture);
}

}  // namespace

QWidget* CustomIconsPage::AddCustomIconTile(int slot, int margin) {
    auto* flow = static_cast<FlowLayout*>(ui->fpCustomIcons->layout());
    if (!flow) flow = new FlowLayout(ui->fpCustomIcons);
    auto* tile = new ClickableLabel(ui->fpCustomIcons);
    tile->setObjectName(QStringLiteral("customIconTile"));
    tile->setCheckable(true);
    NumberTile(tile, slot);
    tile->setProperty(FlowLayout::kMarginProperty, margin);
    tile->setFixedSize(75, 75);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setPixmap(TilePicture(document_.configuration().buttonPadSettings.icons, slot, false,
                                tile->devicePixelRatio()));
    connect(tile, &ClickableLabel::clicked, this,
            [this, tile] { document_.selectCustomIcon(tile->property("tag").toInt()); });
    flow->insertWidget(slot, tile);
    customIconTiles.emplace(customIconTiles.begin() + slot, tile);
    ListCustomIconCells();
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
    if (!document_.session().customIconsPage().canAdd) return;
    // The collection keeps copies: later renders do not change the added icon. The tile comes
    // with the document's announcement, as it does for undo and redo.
    const QString refusal = document_.addCustomIcon();
    if (!refusal.isEmpty()) dialogs_.inform(refusal);
}

void CustomIconsPage::btnRemoveCustomImageClick() {
    // The session refuses an icon a button still shows; the tile goes with its announcement.
    const QString refusal = document_.removeSelectedCustomIcon();
    if (!refusal.isEmpty()) dialogs_.inform(refusal);
}

int CustomIconsPage::selectedCustomIcon() const {
    const int slot = document_.selection().customIcon;
    return slot < 0 ? 0 : vnk::kFirstCustomIcon + slot;
}

void CustomIconsPage::ShowSelectedTile() {
    const vnk::IconSet& icons = document_.configuration().buttonPadSettings.icons;
    const int selected = document_.selection().customIcon;
    for (std::size_t slot = 0; slot < customIconTiles.size(); ++slot) {
        auto* tile = static_cast<ClickableLabel*>(customIconTiles[slot].get());
        const bool framed = static_cast<int>(slot) == selected;
        if (tile->isChecked() == framed) continue;
        tile->setPixmap(TilePicture(icons, static_cast<int>(slot), framed, devicePixelRatio()));
        tile->setChecked(framed);
    }
}

int CustomIconsPage::CustomIconsBottom() const {
    int bottom = ui->sbCustomIcons->height() + 1;
    if (!customIconTiles.empty()) {
        const QWidget* last = customIconTiles.back().get();
        bottom = std::max(bottom, last->y() + last->height());
    }
    return bottom;
}

void CustomIconsPage::ShowInsertedCustomIcon(int slot) {
    // The later tiles move up a slot.
    for (std::size_t i = slot; i < customIconTiles.size(); ++i)
        NumberTile(customIconTiles[i].get(), static_cast<int>(i) + 1);
    AddCustomIconTile(slot, 3);
    ShowSelectedTile();
    ui->fpCustomIcons->layout()->activate();
    // An icon added at the end is scrolled into view.
    SetCustomIconScrollRange(CustomIconsBottom(),
                             slot + 1 == static_cast<int>(customIconTiles.size()));
}

void CustomIconsPage::ShowErasedCustomIcon(int slot) {
    if (slot < 0 || slot >= static_cast<int>(customIconTiles.size())) return;
    customIconGrid_->remove(customIconTiles[slot].get());
    customIconTiles.erase(customIconTiles.begin() + slot);
    for (std::size_t i = slot; i < customIconTiles.size(); ++i)
        NumberTile(customIconTiles[i].get(), static_cast<int>(i));
    ShowSelectedTile();
    ui->fpCustomIcons->layout()->activate();
    SetCustomIconScrollRange(CustomIconsBottom(), false);
}

void CustomIconsPage::ListCustomIconCells() {
    QList<QWidget*> cells;
    for (const auto& tile : customIconTiles)
        cells.append(tile.get());
    customIconGrid_->setCells(cells);
}

void CustomIconsPage::SetUpCollection() {
    customIconGrid_ = new FocusGrid(FocusGrid::kFlowing, this);
    connect(customIconGrid_, &FocusGrid::cellFocused, this,
            [this](QWidget* tile) { ui->sbCustomIcons->ensureWidgetVisible(tile, 0, 0); });
    connect(ui->btnAddCustomImage, &PictureButton::clicked, this,
            &CustomIconsPage::btnAddCustomImageClick);
    connect(ui->btnRemoveCustomImage, &PictureButton::clicked, this,
            &CustomIconsPage::btnRemoveCustomImageClick);
    // One path for every change of the collection, the page's own, undo and redo alike.
    connect(&document_, &ConfigurationDocument::customIconInserted, this,
            &CustomIconsPage::ShowInsertedCustomIcon);
    connect(&document_, &ConfigurationDocument::customIconErased, this,
            &CustomIconsPage::ShowErasedCustomIcon);
    connect(&document_, &ConfigurationDocument::customIconSelectionChanged, this, [this](int slot) {
        ShowSelectedTile();
        // New and Load leave Remove as it was; only a selection made or lost changes it.
        ui->btnRemoveCustomImage->setEnabled(slot >= 0);
    });
    connect(&document_, &ConfigurationDocument::replaced, this,
            [this] { RebuildCustomIconPanel(); });
    RebuildCustomIconPanel();
}

void CustomIconsPage::RebuildCustomIconPanel() {
    customIconGrid_->setCells({});
    customIconTiles.clear();
    if (!ui->fpCustomIcons->layout()) new FlowLayout(ui->fpCustomIcons);
    const int count = document_.session().customIconsPage().customIconCount;
    for (int slot = 0; slot < count; ++slot)
        AddCustomIconTile(slot, 4);
    ShowSelectedTile();
    ui->fpCustomIcons->setMinimumHeight(0);
    ui->fpCustomIcons->layout()->activate();
    const int range = ui->fpCustomIcons->layout()->heightForWidth(ui->fpCustomIcons->width());
    SetCustomIconScrollRange(range, false);
    ui->sbCustomIcons->verticalScrollBar()->setValue(0);
}
