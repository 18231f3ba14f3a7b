// The picture preview of the "Custom Icons" tab: a square part of a picture, chosen by drag,
// wheel and the zoom buttons, becomes a 75 x 75 icon picture.
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "busy_cursor.h"
#include "custom_icons_page.h"
#include "dialogs.h"
#include "editor_texts.h"
#include "paint_box.h"
#include "picture_button.h"
#include "picture_crop.h"
#include "picture_file.h"
#include "ui_custom_icons_page.h"
#include "wheel_scroll.h"

#include <algorithm>

namespace {

const QString kPictureFilter = QStringLiteral(
    "All (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp;|Portable Network Graphics "
    "(*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps "
    "(*.bmp)|*.bmp");

constexpr int kSmallestSelection = 25;

// A one-pixel frame painted with a hatched brush, like a dotted marquee.
void HatchedFrame(QPainter& painter, const QRect& area, const QBrush& brush) {
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), brush);
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), brush);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), brush);
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), brush);
}

}  // namespace

void CustomIconsPage::btnLoadNewImageOldClick() {
    const std::optional<QString> chosen = dialogs_.openPicture(kPictureFilter);
    if (!chosen || !QFileInfo::exists(*chosen)) return;
    // A file that is not a whole picture leaves the preview as it was.
    std::optional<QImage> picture;
    {
        const BusyCursor busy;
        picture = ReadPictureFile(*chosen);
    }
    if (!picture) {
        dialogs_.inform(
            QString::fromUtf8(vnk::kInvalidPictureMessage.data(),
                              static_cast<qsizetype>(vnk::kInvalidPictureMessage.size())));
        return;
    }
    previewPicture_ = std::move(*picture);
    // In the screen's pixels, so a dense screen shows the picture's own detail.
    const double dpr = ui->imgNewImage->devicePixelRatio();
    const int side = qRound(kPreviewSide * dpr);
    QPixmap preview = QPixmap::fromImage(
        previewPicture_.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    preview.setDevicePixelRatio(dpr);
    ui->imgNewImage->setPixmap(preview);
    selectionCentreX_ = selectionCentreY_ = kPreviewSide / 2;
    selectionSize_ = kPreviewSide;
    previewLoaded_ = true;
    UpdateIconPreview();
}

void CustomIconsPage::UpdateIconPreview() {
    if (!previewLoaded_) return;
    const CropGeometry geometry =
        ComputeCrop(selectionCentreX_, selectionCentreY_, selectionSize_, kPreviewSide,
                    previewPicture_.width(), previewPicture_.height());
    selectionRect_ = {geometry.selectionLeft, geometry.selectionTop, geometry.selectionRight,
                      geometry.selectionBottom};
    OutputSelection(geometry);
    ui->PaintBox1->update();
    if (onImageReady_ && offImageReady_) ui->btnAddCustomImage->setEnabled(true);
}

void CustomIconsPage::btnZoomInOldClick() {
    if (!previewLoaded_ || selectionSize_ < kSmallestSelection + 1) return;
    --selectionSize_;
    UpdateIconPreview();
}

void CustomIconsPage::btnZoomOutOldClick() {
    if (!previewLoaded_ || selectionSize_ >= kPreviewSide) return;
    ++selectionSize_;
    UpdateIconPreview();
}

void CustomIconsPage::PaintBox1MouseDown(const QPoint& position) {
    if (!previewLoaded_) return;
    selectionCentreX_ = position.x();
    selectionCentreY_ = position.y();
    dragging_ = true;
    UpdateIconPreview();
}

void CustomIconsPage::PaintBox1MouseMove(const QPoint& position) {
    if (!dragging_) return;
    selectionCentreX_ = position.x();
    selectionCentreY_ = position.y();
    UpdateIconPreview();
}

void CustomIconsPage::PaintBox1MouseUp() {
    dragging_ = false;
}

void CustomIconsPage::PaintBox1MouseLeave() {
    dragging_ = false;
}

void CustomIconsPage::tmrSelectionTimerTimer() {
    blinkPhase_ = !blinkPhase_;
    ui->PaintBox1->update();
}

void CustomIconsPage::PaintBox1Paint(QPainter& painter) {
    if (previewLoaded_) {
        const QRect selection(QPoint(selectionRect_[0], selectionRect_[1]),
                              QPoint(selectionRect_[2] - 1, selectionRect_[3] - 1));
        HatchedFrame(painter, selection,
                     QBrush(blinkPhase_ ? Qt::white : Qt::black, Qt::DiagCrossPattern));
    } else {
        HatchedFrame(painter, ui->PaintBox1->rect(),
                     QBrush(QColor(192, 192, 192), Qt::BDiagPattern));
    }
}

bool CustomIconsPage::PaintBox1Key(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
        btnZoomInOldClick();
        return true;
    }
    if (key == Qt::Key_Minus) {
        btnZoomOutOldClick();
        return true;
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    const int step = modifiers == Qt::ShiftModifier ? 10 : 1;
    QPoint move;
    switch (key) {
        case Qt::Key_Left:
            move = {-step, 0};
            break;
        case Qt::Key_Right:
            move = {step, 0};
            break;
        case Qt::Key_Up:
            move = {0, -step};
            break;
        case Qt::Key_Down:
            move = {0, step};
            break;
        default:
            return false;
    }
    if (!previewLoaded_) return true;
    // From where the square is drawn: a drag past the edge leaves the centre outside.
    const auto clamp = [](int v) { return std::clamp(v, 0, kPreviewSide - 1); };
    selectionCentreX_ = clamp((selectionRect_[0] + selectionRect_[2]) / 2 + move.x());
    selectionCentreY_ = clamp((selectionRect_[1] + selectionRect_[3]) / 2 + move.y());
    UpdateIconPreview();
    return true;
}

bool CustomIconsPage::FormMouseWheel(int delta, const QPoint& globalPosition) {
    if (previewLoaded_) {
        const QPoint position = ui->PaintBox1->mapFromGlobal(globalPosition);
        if (ui->PaintBox1->rect().contains(position)) {
            // The pointer is the new centre, even when no zoom step follows.
            selectionCentreX_ = position.x();
            selectionCentreY_ = position.y();
            if (delta > 0 && selectionSize_ >= 26) {
                selectionSize_ = selectionSize_ > 27 ? selectionSize_ - 3 : 25;
                UpdateIconPreview();
            } else if (delta < 0) {
                selectionSize_ =
                    kPreviewSide - selectionSize_ <= 2 ? kPreviewSide : selectionSize_ + 3;
                UpdateIconPreview();
            }
            return true;
        }
    }
    if (IsUnderPointer(ui->sbCustomIcons, globalPosition)) {
        ScrollByWheel(ui->sbCustomIcons->verticalScrollBar(), delta);
        return true;
    }
    return false;
}

void CustomIconsPage::SetUpEditor() {
    ui->PaintBox1->onPaint = [this](QPainter& painter) { PaintBox1Paint(painter); };
    ui->PaintBox1->onKey = [this](const QKeyEvent& event) { return PaintBox1Key(event); };
    connect(ui->PaintBox1, &PaintBox::mouseDown, this, &CustomIconsPage::PaintBox1MouseDown);
    connect(ui->PaintBox1, &PaintBox::mouseMove, this, &CustomIconsPage::PaintBox1MouseMove);
    connect(ui->PaintBox1, &PaintBox::mouseUp, this, &CustomIconsPage::PaintBox1MouseUp);
    connect(ui->PaintBox1, &PaintBox::mouseLeave, this, &CustomIconsPage::PaintBox1MouseLeave);
    connect(ui->btnLoadNewImage, &PictureButton::clicked, this,
            &CustomIconsPage::btnLoadNewImageOldClick);
    connect(ui->btnZoomIn, &PictureButton::clicked, this, &CustomIconsPage::btnZoomInOldClick);
    connect(ui->btnZoomOut, &PictureButton::clicked, this, &CustomIconsPage::btnZoomOutOldClick);

    tmrSelectionTimer = new QTimer(this);
    tmrSelectionTimer->setObjectName(QStringLiteral("tmrSelectionTimer"));
    tmrSelectionTimer->setInterval(500);
    connect(tmrSelectionTimer, &QTimer::timeout, this, &CustomIconsPage::tmrSelectionTimerTimer);
    tmrSelectionTimer->start();
}
