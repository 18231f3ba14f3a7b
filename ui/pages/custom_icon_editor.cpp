// The picture preview of the "Custom Icons" tab: a square part of a picture, chosen by drag,
// wheel, keys and the zoom buttons, becomes a 75 x 75 icon picture. The session's icon editor
// moves the square and renders; the page hands it the input and draws what it holds.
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
#include "picture_file.h"
#include "step_key.h"
#include "ui_custom_icons_page.h"
#include "wheel_scroll.h"
#include "words.h"

#include <cstring>

namespace {

const QString kPictureFilter = QStringLiteral(
    "All (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp;|Portable Network Graphics "
    "(*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps "
    "(*.bmp)|*.bmp");

// A one-pixel frame painted with a hatched brush, like a dotted marquee.
void HatchedFrame(QPainter& painter, const QRect& area, const QBrush& brush) {
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), brush);
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), brush);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), brush);
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), brush);
}

// The picture as the icon editor takes it: 24-bit BGR rows without padding, copied once.
vnk::DecodedPicture Decoded(const QImage& picture) {
    vnk::DecodedPicture decoded{picture.width(), picture.height(), {}};
    const std::size_t stride = 3 * static_cast<std::size_t>(picture.width());
    decoded.bgr.resize(stride * static_cast<std::size_t>(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(decoded.bgr.data() + stride * y, picture.constScanLine(y), stride);
    return decoded;
}

}  // namespace

bool CustomIconsPage::previewLoaded() const {
    return Editor().hasPicture();
}

bool CustomIconsPage::dragging() const {
    return Editor().dragging();
}

int CustomIconsPage::selectionSize() const {
    return Editor().crop().side;
}

QPoint CustomIconsPage::selectionCentre() const {
    const vnk::editor::CropSquareState crop = Editor().crop();
    return {crop.centreX, crop.centreY};
}

std::array<int, 4> CustomIconsPage::selectionRect() const {
    const vnk::editor::CropSquareState crop = Editor().crop();
    return {crop.left, crop.top, crop.right, crop.bottom};
}

void CustomIconsPage::btnLoadNewImageOldClick() {
    const std::optional<QString> chosen = dialogs_.openPicture(kPictureFilter);
    if (!chosen || !QFileInfo::exists(*chosen)) return;
    // A file that is not a whole picture leaves the preview as it was.
    std::optional<QImage> picture;
    bool taken = false;
    {
        const BusyCursor busy;
        picture = ReadPictureFile(*chosen);
        if (picture) taken = document_.iconEditor().setPicture(Decoded(*picture));
    }
    if (!taken) {
        dialogs_.inform(Words(vnk::kInvalidPictureMessage));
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
    ShowEditor();
}

void CustomIconsPage::ShowEditor() {
    ShowCustomImages();
    ui->PaintBox1->update();
    ui->btnAddCustomImage->setEnabled(document_.session().customIconsPage().canAdd);
}

void CustomIconsPage::tmrSelectionTimerTimer() {
    blinkPhase_ = !blinkPhase_;
    ui->PaintBox1->update();
}

void CustomIconsPage::PaintBox1Paint(QPainter& painter) {
    const vnk::editor::CropSquareState crop = Editor().crop();
    if (crop.loaded) {
        const QRect selection(QPoint(crop.left, crop.top), QPoint(crop.right - 1, crop.bottom - 1));
        HatchedFrame(painter, selection,
                     QBrush(blinkPhase_ ? Qt::white : Qt::black, Qt::DiagCrossPattern));
    } else {
        HatchedFrame(painter, ui->PaintBox1->rect(),
                     QBrush(QColor(192, 192, 192), Qt::BDiagPattern));
    }
}

bool CustomIconsPage::PaintBox1Key(const QKeyEvent& event) {
    vnk::editor::IconEditor& editor = document_.iconEditor();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
        editor.zoomIn();
        ShowEditor();
        return true;
    }
    if (key == Qt::Key_Minus) {
        editor.zoomOut();
        ShowEditor();
        return true;
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return false;
    const std::optional<vnk::editor::StepKey> stepKey = StepKeyOf(key);
    if (!stepKey) return false;
    const vnk::editor::SquareStep step =
        vnk::editor::CropSquareStep(*stepKey, modifiers == Qt::ShiftModifier);
    if (step.dx == 0 && step.dy == 0) return false;
    editor.moveBy(step.dx, step.dy);
    ShowEditor();
    return true;
}

bool CustomIconsPage::UseWheel(int delta, const QPoint& globalPosition) {
    if (previewLoaded()) {
        const QPoint position = ui->PaintBox1->mapFromGlobal(globalPosition);
        if (ui->PaintBox1->rect().contains(position)) {
            // Away from the user zooms in; the pointer is the new centre.
            document_.iconEditor().wheel(position.x(), position.y(), (delta > 0) - (delta < 0));
            ShowEditor();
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
    vnk::editor::IconEditor& editor = document_.iconEditor();
    ui->PaintBox1->onPaint = [this](QPainter& painter) { PaintBox1Paint(painter); };
    ui->PaintBox1->onKey = [this](const QKeyEvent& event) { return PaintBox1Key(event); };
    connect(ui->PaintBox1, &PaintBox::mouseDown, this, [this, &editor](const QPoint& at) {
        editor.press(at.x(), at.y());
        ShowEditor();
    });
    connect(ui->PaintBox1, &PaintBox::mouseMove, this, [this, &editor](const QPoint& at) {
        if (!editor.dragging()) return;
        editor.drag(at.x(), at.y());
        ShowEditor();
    });
    connect(ui->PaintBox1, &PaintBox::mouseUp, this, [&editor] { editor.release(); });
    connect(ui->PaintBox1, &PaintBox::mouseLeave, this, [&editor] { editor.release(); });
    connect(ui->btnLoadNewImage, &PictureButton::clicked, this,
            &CustomIconsPage::btnLoadNewImageOldClick);
    connect(ui->btnZoomIn, &PictureButton::clicked, this, [this, &editor] {
        editor.zoomIn();
        ShowEditor();
    });
    connect(ui->btnZoomOut, &PictureButton::clicked, this, [this, &editor] {
        editor.zoomOut();
        ShowEditor();
    });

    tmrSelectionTimer = new QTimer(this);
    tmrSelectionTimer->setObjectName(QStringLiteral("tmrSelectionTimer"));
    tmrSelectionTimer->setInterval(500);
    connect(tmrSelectionTimer, &QTimer::timeout, this, &CustomIconsPage::tmrSelectionTimerTimer);
    tmrSelectionTimer->start();
}
