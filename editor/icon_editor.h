#pragma once

#include <memory>

#include "icon_bitmap.h"
#include "page_states.h"
#include "picture_decoder.h"

namespace vnk::editor {

// The custom icon editor of the "Custom Icons" page: a picture shown squeezed into a square
// preview, a square part of it chosen by drag, wheel, keys, zoom buttons or two fingers, and the
// on and off images that part makes (the off image grey when made automatically). Positions are
// in the preview's own units, whatever size a face draws it at.
class IconEditor {
  public:
    static constexpr int kPreviewSide = 163;
    static constexpr int kSmallestSide = 25;  // the most one can zoom in
    static constexpr int kWheelStep = 3;      // a wheel notch changes the side by this much
    static constexpr int kKeyStep = 1;        // an arrow key moves the square by this much
    static constexpr int kShiftKeyStep = 10;  // ... with Shift
    // The largest picture the editor takes, in pixels: a phone's 48 or 64 megapixel photograph
    // fits; a file whose header claims more is refused before it is decoded.
    static constexpr long long kMaxPixels = 100LL * 1000 * 1000;
    // The most pixels along each side of a picture that the crop can use. The preview squeezes
    // each side of the picture into kPreviewSide units, the smallest square covers kSmallestSide
    // of them, and an icon samples kSize pixels across it: 75 * 163 / 25 = 489. More pixels are
    // ones the icon skips. It is also three screen pixels a preview unit, a dense phone's preview.
    static constexpr int kUsableSide =
        (IconBitmap::kSize * kPreviewSide + kSmallestSide - 1) / kSmallestSide;

    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    // The size a picture of width x height (upright) is best scaled to before setPicture: each
    // side beyond kUsableSide brought down to it (each on its own, as the preview squeezes them),
    // a picture within it left as it is so that both editors make the same icons of it.
    static PictureSize UsableSize(int width, int height);

    IconEditor();

    // Takes a picture, the square around all of it; false (the picture kept) for one without
    // pixels or above kMaxPixels.
    bool setPicture(DecodedPicture picture);
    // Forgets the picture (the images made from it stay).
    void clearPicture();
    bool hasPicture() const { return picture_ != nullptr; }

    // A press at a point centres the square there and starts a drag; moves follow it until the
    // release (or the pointer leaving the preview).
    void press(int x, int y);
    void drag(int x, int y);
    void release();
    // Whether a drag is under way.
    bool dragging() const { return dragging_; }
    // A wheel notch over a point centres the square there; away from the user (`notches` > 0)
    // zooms in by kWheelStep, towards zooms out.
    void wheel(int x, int y, int notches);
    // Arrow keys move the square from where it is shown (Shift: kShiftKeyStep).
    void moveBy(int dx, int dy);
    void zoomIn();
    void zoomOut();
    // Two fingers: the side at the pinch's start scaled by startDistance / distance, about their
    // middle.
    void pinchStart();
    void pinch(double startDistance, double distance, int middleX, int middleY);

    // "Auto Generate Off Image?": one render makes both images, the off image grey. Ticking it
    // renders at once.
    void setAutomatic(bool automatic);
    bool automatic() const { return automatic_; }
    // Without it, which image the next render makes.
    void setTargetOn(bool on);
    bool targetIsOn() const { return targetIsOn_; }

    const IconBitmap& image(bool on) const { return on ? on_ : off_; }
    bool ready(bool on) const { return on ? onReady_ : offReady_; }
    CropSquareState crop() const;

  private:
    void render();

    std::unique_ptr<DecodedPicture> picture_;
    int centreX_ = 0, centreY_ = 0, side_ = 0;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    bool dragging_ = false;
    int pinchSide_ = 0;
    bool automatic_ = false;
    bool targetIsOn_ = true;
    IconBitmap on_;
    IconBitmap off_;
    bool onReady_ = false;
    bool offReady_ = false;
};

}  // namespace vnk::editor
