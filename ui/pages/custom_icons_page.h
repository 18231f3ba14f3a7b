#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QImage>
#include <QWidget>

#include "configuration_document.h"
#include "icon_bitmap.h"
#include "image_list.h"

namespace Ui {
class CustomIconsPage;
}
class Dialogs;
class FocusGrid;
class QKeyEvent;
class QPainter;
class QTimer;

// The "Custom Icons" tab: the session's icon editor, which makes an icon's on and off images
// from a square part of a picture (custom_icon_editor.cpp, off_image_generation.cpp), and the
// configuration's collection of custom icons (custom_icon_collection.cpp). The page draws the
// editor's state and the collection and forwards the user's input; the rules are the session's.
class CustomIconsPage : public QWidget {
    Q_OBJECT
  public:
    // The preview's side in preview coordinates.
    static constexpr int kPreviewSide = vnk::editor::IconEditor::kPreviewSide;

    CustomIconsPage(ConfigurationDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);
    ~CustomIconsPage() override;

    // The editor's state, for reading.
    bool previewLoaded() const;
    bool dragging() const;
    int selectionSize() const;
    QPoint selectionCentre() const;
    // Left, top, right, bottom on the preview.
    std::array<int, 4> selectionRect() const;
    bool blinkPhase() const { return blinkPhase_; }
    bool targetIsOnImage() const;
    bool onImageReady() const;
    bool offImageReady() const;
    const vnk::IconBitmap& customImageOn() const;
    const vnk::IconBitmap& customImageOff() const;
    const QImage& previewPicture() const { return previewPicture_; }
    // 0 for none, else the icon number of the selected custom icon.
    int selectedCustomIcon() const;
    int customIconTileCount() const { return static_cast<int>(customIconTiles.size()); }

  private:
    // Zooms the preview or scrolls the collection when the pointer is over them; true when the
    // event was used.
    bool UseWheel(int delta, const QPoint& globalPosition);
    const vnk::editor::IconEditor& Editor() const { return document_.session().iconEditor(); }
    // The captions and names, in the words the core gives both editors.
    void ShowWords();

    // Custom icon editor.
    void SetUpEditor();
    void btnLoadNewImageOldClick();
    void PaintBox1Paint(QPainter& painter);
    // Arrow keys move the square (Shift: ten steps), + and - zoom as the zoom buttons do.
    bool PaintBox1Key(const QKeyEvent& event);
    void tmrSelectionTimerTimer();
    // After the editor moved the square or made images: the preview, the two images and Add.
    void ShowEditor();

    // Off-image generation.
    void SetUpOffImageGeneration();
    void ShowCustomImages();
    // The frames of the images the next render makes, as the core frames them.
    void MarkTargets();
    void cbAutoGenOffImageClick();
    void imgCustomImageOnClick();
    void imgCustomImageOffClick();

    // Custom icon collection.
    void SetUpCollection();
    void btnAddCustomImageClick();
    void btnRemoveCustomImageClick();
    void RebuildCustomIconPanel();
    // A tile for the icon at `slot`, placed before the tile there.
    QWidget* AddCustomIconTile(int slot, int margin);
    void SetCustomIconScrollRange(int range, bool toEnd);
    // The bottom of the last tile, and at least one more than the scroll box shows.
    int CustomIconsBottom() const;
    void ShowInsertedCustomIcon(int slot);
    void ShowErasedCustomIcon(int slot);
    // The tile of the session's selected icon framed, every other one plain.
    void ShowSelectedTile();
    // The arrow keys go from tile to tile in the collection's order.
    void ListCustomIconCells();

    std::unique_ptr<Ui::CustomIconsPage> ui;
    ConfigurationDocument& document_;
    Dialogs& dialogs_;
    ImageList smallBtnImageList;
    ImageList smallSquareBtnImgList;
    QTimer* tmrSelectionTimer = nullptr;

    bool blinkPhase_ = false;
    // The loaded picture at its own size, 24-bit, as the preview shows it.
    QImage previewPicture_;

    // The collection's tiles; clearing the list destroys them.
    std::vector<std::unique_ptr<QWidget>> customIconTiles;
    FocusGrid* customIconGrid_ = nullptr;
};
