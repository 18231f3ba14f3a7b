// The window's one mouse-wheel handler: it zooms the picture preview and scrolls the two icon
// panels, wherever the pointer is over them, whichever control it is over.
#include <QWheelEvent>

#include "button_pad_page.h"
#include "custom_icons_page.h"
#include "tform1.h"
#include "ui_frmMain.h"

bool TForm1::FormMouseWheel(int delta, const QPoint& globalPosition) {
    QWidget* page = ui->PageControl1->currentWidget();
    if (page == customIconsPage_) return customIconsPage_->FormMouseWheel(delta, globalPosition);
    if (page == buttonPadPage_) return buttonPadPage_->ScrollLibraryByWheel(delta, globalPosition);
    return false;
}
