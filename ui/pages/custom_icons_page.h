#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QImage>
#include <QWidget>

#include "icon_bitmap.h"
#include "image_list.h"

namespace Ui {
class CustomIconsPage;
}
class ConfigurationDocument;
class Dialogs;
class FocusGrid;
class QKeyEvent;
class QPainter;
class QTimer;
namespace vnk {
struct CropGeometry;
}

// The "Custom Icons" tab: the editor that makes an icon's on and off images from a square part
// of a picture (custom_icon_editor.cpp, off_image_generation.cpp), and the configuration's
// collection of custom icons (custom_icon_collection.cpp).
class CustomIconsPage : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPreviewSide = 163;  // P: the preview's side in preview coordinates

    CustomIconsPage(ConfigurationDocument& document, Dialogs& dialogs, QWidget* parent = nullptr);
    ~CustomIconsPage() override;

    // The editor's state, for reading.
    bool previewLoaded() const { return previewLoaded_; }
    bool dragging() const { return dragging_; }
    int selectionSize() const { return selectionSize_; }
    QPoint selectionCentre() const { return {selectionCentreX_, selectionCentreY_}; }
    // Left, top, right, bottom on the preview.
    const std::array<int, 4>& selectionRect() const { return selectionRect_; }
    bool blinkPhase() const { return blinkPhase_; }
    bool targetIsOnImage() const { return targetIsOnImage_; }
    bool onImageReady() const { return onImageReady_; }
    bool offImageReady() const { return offImageReady_; }
    const vnk::IconBitmap& customImageOn() const { return customImageOn_; }
    const vnk::IconBitmap& customImageOff() const { return customImageOff_; }
    const QImage& previewPicture() const { return previewPicture_; }
    // 0 for none, else the icon number of the selected custom icon.
    int selectedCustomIcon() const { return selectedCustomIcon_; }
    int customIconTileCount() const { return static_cast<int>(customIconTiles.size()); }

    // Zooms the preview or scrolls the collection when the pointer is over them; true when the
    // event was used.
    bool FormMouseWheel(int delta, const QPoint& globalPosition);

  private:
    // Custom icon editor.
    void SetUpEditor();
    void btnLoadNewImageOldClick();
    void btnZoomInOldClick();
    void btnZoomOutOldClick();
    void PaintBox1MouseDown(const QPoint& position);
    void PaintBox1MouseMove(const QPoint& position);
    void PaintBox1MouseUp();
    void PaintBox1MouseLeave();
    void PaintBox1Paint(QPainter& painter);
    // Arrow keys move the square (Shift: ten steps), + and - zoom as the zoom buttons do.
    bool PaintBox1Key(const QKeyEvent& event);
    void tmrSelectionTimerTimer();
    void UpdateIconPreview();

    // Off-image generation.
    void SetUpOffImageGeneration();
    // Renders the selection into the on image, the off image or both, as the mode says.
    void OutputSelection(const vnk::CropGeometry& geometry);
    void ShowCustomImages();
    void MarkTargets(bool on, bool off);
    void cbAutoGenOffImageClick();
    void imgCustomImageOnClick();
    void imgCustomImageOffClick();

    // Custom icon collection.
    void SetUpCollection();
    void btnAddCustomImageClick();
    void btnRemoveCustomImageClick();
    void CustomIconClick(int slot);
    void RebuildCustomIconPanel();
    // A tile for the icon at `slot`, placed before the tile there.
    QWidget* AddCustomIconTile(int slot, int margin);
    void SetCustomIconScrollRange(int range, bool toEnd);
    // The bottom of the last tile, and at least one more than the scroll box shows.
    int CustomIconsBottom() const;
    void ShowInsertedCustomIcon(int slot);
    void ShowErasedCustomIcon(int slot);
    // The arrow keys go from tile to tile in the collection's order.
    void ListCustomIconCells();

    std::unique_ptr<Ui::CustomIconsPage> ui;
    ConfigurationDocument& document_;
    Dialogs& dialogs_;
    ImageList smallBtnImageList;
    ImageList smallSquareBtnImgList;
    QTimer* tmrSelectionTimer = nullptr;

    bool previewLoaded_ = false;
    bool dragging_ = false;
    int selectionCentreX_ = 0;
    int selectionCentreY_ = 0;
    int selectionSize_ = 0;  // 25..P
    std::array<int, 4> selectionRect_{};
    bool blinkPhase_ = false;
    bool targetIsOnImage_ = false;
    bool onImageReady_ = false;
    bool offImageReady_ = false;
    // The editor's two output pictures, shown as imgCustomImageOn and imgCustomImageOff.
    vnk::IconBitmap customImageOn_;
    vnk::IconBitmap customImageOff_;
    // The loaded picture at its own size, 24-bit.
    QImage previewPicture_;

    int selectedCustomIcon_ = 0;
    // The collection's tiles; clearing the list destroys them.
    std::vector<std::unique_ptr<QWidget>> customIconTiles;
    FocusGrid* customIconGrid_ = nullptr;
};
