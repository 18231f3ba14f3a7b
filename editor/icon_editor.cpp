#include "icon_editor.h"

#include <algorithm>
#include <cmath>

#include "icon_crop.h"

namespace vnk::editor {

IconEditor::IconEditor() {
    on_.pixels.fill(255);
    off_.pixels.fill(255);
}

IconEditor::PictureSize IconEditor::UsableSize(int width, int height) {
    return {std::min(width, kUsableSide), std::min(height, kUsableSide)};
}

bool IconEditor::setPicture(DecodedPicture picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        static_cast<long long>(picture.width) * picture.height > kMaxPixels ||
        picture.bgr.size() != 3 * static_cast<std::size_t>(picture.width) * picture.height)
        return false;
    picture_ = std::make_unique<DecodedPicture>(std::move(picture));
    centreX_ = centreY_ = kPreviewSide / 2;
    side_ = kPreviewSide;
    dragging_ = false;
    render();
    return true;
}

void IconEditor::clearPicture() {
    picture_.reset();
    dragging_ = false;
}

void IconEditor::press(int x, int y) {
    if (!picture_) return;
    centreX_ = x;
    centreY_ = y;
    dragging_ = true;
    render();
}

void IconEditor::drag(int x, int y) {
    if (!dragging_ || !picture_) return;
    centreX_ = x;
    centreY_ = y;
    render();
}

void IconEditor::release() {
    dragging_ = false;
}

void IconEditor::wheel(int x, int y, int notches) {
    if (!picture_ || notches == 0) return;
    // The pointer is the new centre, even when the side is at its bound already.
    centreX_ = x;
    centreY_ = y;
    if (notches > 0) {
        if (side_ < kSmallestSide + 1) return;
        side_ = side_ > kSmallestSide + kWheelStep - 1 ? side_ - kWheelStep : kSmallestSide;
    } else {
        side_ = kPreviewSide - side_ < kWheelStep ? kPreviewSide : side_ + kWheelStep;
    }
    render();
}

void IconEditor::moveBy(int dx, int dy) {
    if (!picture_) return;
    // From where the square is shown: a drag past the edge leaves the centre outside.
    const auto clamp = [](int v) { return std::clamp(v, 0, kPreviewSide - 1); };
    centreX_ = clamp((left_ + right_) / 2 + dx);
    centreY_ = clamp((top_ + bottom_) / 2 + dy);
    render();
}

void IconEditor::zoomIn() {
    if (!picture_ || side_ < kSmallestSide + 1) return;
    --side_;
    render();
}

void IconEditor::zoomOut() {
    if (!picture_ || side_ >= kPreviewSide) return;
    ++side_;
    render();
}

void IconEditor::pinchStart() {
    pinchSide_ = side_;
    dragging_ = false;
}

void IconEditor::pinch(double startDistance, double distance, int middleX, int middleY) {
    if (!picture_ || startDistance <= 0 || distance <= 0) return;
    // Fingers apart zoom in: the square shrinks as the distance grows.
    const long side = std::lround(pinchSide_ * startDistance / distance);
    side_ = static_cast<int>(std::clamp<long>(side, kSmallestSide, kPreviewSide));
    centreX_ = middleX;
    centreY_ = middleY;
    render();
}

void IconEditor::setAutomatic(bool automatic) {
    automatic_ = automatic;
    targetIsOn_ = true;
    if (automatic_) render();
}

void IconEditor::setTargetOn(bool on) {
    if (automatic_) return;
    targetIsOn_ = on;
}

CropSquareState IconEditor::crop() const {
    CropSquareState state;
    state.loaded = picture_ != nullptr;
    if (!state.loaded) return state;
    state.left = left_;
    state.top = top_;
    state.right = right_;
    state.bottom = bottom_;
    state.centreX = centreX_;
    state.centreY = centreY_;
    state.side = side_;
    state.canZoomIn = side_ >= kSmallestSide + 1;
    state.canZoomOut = side_ < kPreviewSide;
    return state;
}

void IconEditor::render() {
    if (!picture_) return;
    const CropGeometry geometry =
        ComputeCrop(centreX_, centreY_, side_, kPreviewSide, picture_->width, picture_->height);
    left_ = geometry.selectionLeft;
    top_ = geometry.selectionTop;
    right_ = geometry.selectionRight;
    bottom_ = geometry.selectionBottom;
    const BgrPictureView view = ViewOf(*picture_);
    if (automatic_) {
        if (RenderSelection(view, geometry, on_)) {
            off_ = on_;
            MakeOffImage(off_);
        }
        onReady_ = offReady_ = true;
    } else if (targetIsOn_) {
        RenderSelection(view, geometry, on_);
        onReady_ = true;
    } else {
        RenderSelection(view, geometry, off_);
        offReady_ = true;
    }
}

}  // namespace vnk::editor
