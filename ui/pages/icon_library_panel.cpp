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
#include "ui_button_pad_page.h"
#include "wheel_first.h"
#include "wheel_scroll.h"
#include "words.h"

namespace {

// The tiles scale their pictures smoothly to their size in the screen's pixels.
QPixmap IconPicture(const vnk::IconSet& icons, int number, bool on) {
    return QPixmap::fromImage(DisplayPicture(icons, number, on, qApp->devicePixelRatio()));
}

}  // namespace

void ButtonPadPage::ShowLibraryPanel() {
    if (!ui->fpAvailableImages->layout()) {
        auto* flow = new FlowLayout(ui->fpAvailableImages);
        flow->setItemMargins(6, 3);
        libraryGrid_ = new FocusGrid(FocusGrid::kFlowing, this);
        // The wheel scrolls the library three pixels a notch, whatever tile it is over.
        new WheelFirst(ui->sbIconLibrary, [this](int delta, const QPoint& at) {
            return ScrollLibraryByWheel(delta, at);
        });
        connect(libraryGrid_, &FocusGrid::cellFocused, this,
                [this](QWidget* tile) { ui->sbIconLibrary->ensureWidgetVisible(tile, 0, 0); });
    }
    const std::vector<vnk::editor::LibraryIconState> library =
        document_.session().padPage().library;
    const int count = static_cast<int>(library.size());
    while (static_cast<int>(libraryTiles.size()) > count) {
        libraryGrid_->remove(libraryTiles.back().get());
        libraryTiles.pop_back();
    }
    const int built = static_cast<int>(libraryTiles.size());
    for (int n = built + 1; n <= count; ++n)
        AddLibraryTile(n, Words(library[n - 1].name));
    // The custom icons' pictures follow the collection: a removal moves later ones down.
    for (int n = vnk::kFirstCustomIcon; n <= std::min(built, count); ++n)
        DrawLibraryTile(n);
    RefreshLibraryHighlight();
}

void ButtonPadPage::AddLibraryTile(int number, const QString& name) {
    auto* tile = new ClickableLabel(ui->fpAvailableImages);
    tile->setObjectName(QStringLiteral("libraryTile%1").arg(number));
    tile->setProperty("tag", number);
    tile->setScaledContents(true);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setCheckable(true);
    tile->setAccessibleName(name);
    tile->setFixedSize(70, 70);
    connect(tile, &ClickableLabel::clicked, this, [this, number] { document_.chooseIcon(number); });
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
    const vnk::editor::PadPageState state = document_.session().padPage();
    // The selected button's icon; blank has no tile.
    const int selected = state.keys[state.selectedButton].icon;
    if (selected == litIcon_) return;
    const int previous = litIcon_;
    litIcon_ = selected;
    DrawLibraryTile(previous);
    DrawLibraryTile(selected);
}

bool ButtonPadPage::ScrollLibraryByWheel(int delta, const QPoint& globalPosition) {
    if (!IsUnderPointer(ui->sbIconLibrary, globalPosition)) return false;
    ScrollByWheel(ui->sbIconLibrary->verticalScrollBar(), delta);
    return true;
}
