// The window's one mouse-wheel handler: it zooms the picture preview and scrolls the two icon
// panels, wherever the pointer is over them.
#include <QScrollBar>
#include <QWheelEvent>

#include "tform1.h"
#include "ui_frmMain.h"

namespace {

// One wheel event is one step of three pixels, whatever its size.
void ScrollByWheel(QScrollBar* bar, int delta) {
    const int p = bar->value();
    if (delta > 0 && p > 0) {
        bar->setValue(p < 4 ? 0 : p - 3);
    } else if (delta < 0 && p < bar->maximum()) {
        bar->setValue(p + 3);
    }
}

bool Inside(QWidget* widget, const QPoint& globalPosition) {
    return widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(globalPosition));
}

}  // namespace

bool TForm1::FormMouseWheel(int delta, const QPoint& globalPosition) {
    QWidget* page = ui->PageControl1->currentWidget();
    if (previewLoaded && page == ui->tabSheetCustomIcons) {
        const QPoint position = ui->PaintBox1->mapFromGlobal(globalPosition);
        if (ui->PaintBox1->rect().contains(position)) {
            // The pointer is the new centre, even when no zoom step follows.
            selectionCentreX = position.x();
            selectionCentreY = position.y();
            if (delta > 0 && selectionSize >= 26) {
                selectionSize = selectionSize > 27 ? selectionSize - 3 : 25;
                UpdateIconPreview();
            } else if (delta < 0) {
                selectionSize =
                    kPreviewSide - selectionSize <= 2 ? kPreviewSide : selectionSize + 3;
                UpdateIconPreview();
            }
            return true;
        }
    }
    if (page == ui->tabSheet15BtnCtrlr && Inside(ui->sbIconLibrary, globalPosition)) {
        ScrollByWheel(ui->sbIconLibrary->verticalScrollBar(), delta);
        return true;
    }
    if (page == ui->tabSheetCustomIcons && Inside(ui->sbCustomIcons, globalPosition)) {
        ScrollByWheel(ui->sbCustomIcons->verticalScrollBar(), delta);
        return true;
    }
    return false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget))) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            if (FormMouseWheel(wheel->angleDelta().y(), wheel->globalPosition().toPoint()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
