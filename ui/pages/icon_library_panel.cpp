// The icon library beside the pad: a tile for every icon; a click gives it to the selected
// button, and the tile of that button's icon shows lit. The tiles are made once and kept: only
// custom icons come and go, at the end.

#include <QScrollArea>

#include <QGuiApplication>
#include <QScrollBar>
#include <algorithm>

#include "button_pad_page.h"
#include "clickable_label.h"
#include "configuration_document.h"
#include "editor_texts.h"
#include "flow_layout.h"
#include "focus_grid.h"
#include "icon_image.h"
#include "setting_names.h"
#include "ui_button_pad_page.h"
#include "wheel_scroll.h"

namespace {

// The tiles scale their pictures smoothly to their size in the screen's pixels.
QPixmap IconPicture(const vnk::IconSet& icons, int number, bool on) {
    return QPixmap::fromImage(DisplayPicture(icons, number, on, qApp->devicePixelRatio()));
}

}  // namespace

QString ButtonPadPage::IconTitle(int number) const {
    const int customCount = document_.configuration().buttonPadSettings.icons.CustomCount();
    if (number >= 1 && number < vnk::kFirstCustomIcon) {
        const std::string_view name = vnk::BuiltInIconName(number);
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    if (number >= vnk::kFirstCustomIcon && number < vnk::kFirstCustomIcon + customCount)
        return QString::fromStdString(vnk::CustomIconTileName(number - vnk::kFirstCustomIcon));
    return QString::fromStdString(vnk::IconName(number, customCount));
}

void ButtonPadPage::ShowLibraryPanel() {
    if (!ui->fpAvailableImages->layout()) {
        auto* flow = new FlowLayout(ui->fpAvailableImages);
        flow->setItemMargins(6, 3);
        libraryGrid_ = new FocusGrid(FocusGrid::kFlowing, this);
        connect(libraryGrid_, &FocusGrid::cellFocused, this,
                [this](QWidget* tile) { ui->sbIconLibrary->ensureWidgetVisible(tile, 0, 0); });
    }
    const vnk::IconSet& icons = document_.configuration().buttonPadSettings.icons;
    const int count = icons.IconCount();
    while (static_cast<int>(libraryTiles.size()) > count) {
        libraryGrid_->remove(libraryTiles.back().get());
        libraryTiles.pop_back();
    }
    const int built = static_cast<int>(libraryTiles.size());
    for (int n = built + 1; n <= count; ++n)
        AddLibraryTile(n);
    // The custom icons' pictures follow the collection: a removal moves later ones down.
    for (int n = vnk::kFirstCustomIcon; n <= std::min(built, count); ++n)
        DrawLibraryTile(n);
    RefreshLibraryHighlight();
}

void ButtonPadPage::AddLibraryTile(int number) {
    auto* tile = new ClickableLabel(ui->fpAvailableImages);
    tile->setObjectName(QStringLiteral("libraryTile%1").arg(number));
    tile->setProperty("tag", number);
    tile->setScaledContents(true);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setCheckable(true);
    tile->setAccessibleName(IconTitle(number));
    tile->setFixedSize(70, 70);
    connect(tile, &ClickableLabel::clicked, this, [this, number] { LibraryTileClick(number); });
    ui->fpAvailableImages->layout()->addWidget(tile);
    libraryTiles.emplace_back(tile);
    libraryGrid_->append(tile);
    if (litIcon_ == number) litIcon_ = -1;
    DrawLibraryTile(number);
}

void ButtonPadPage::DrawLibraryTile(int number) {
    if (number < 1 || number > static_cast<int>(libraryTiles.size())) return;
    auto* tile = static_cast<ClickableLabel*>(libraryTiles[number - 1].get());
    const bool lit = number == litIcon_;
    tile->setPixmap(IconPicture(document_.configuration().buttonPadSettings.icons, number, lit));
    tile->setChecked(lit);
}

void ButtonPadPage::RefreshLibraryHighlight() {
    const int selected = SelectedButtonIcon();
    if (selected == litIcon_) return;
    const int previous = litIcon_;
    litIcon_ = selected;
    DrawLibraryTile(previous);
    DrawLibraryTile(selected);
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
