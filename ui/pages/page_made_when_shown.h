#pragma once

#include <QWidget>

// Controls made inside a page that is already on screen stay hidden until shown, unlike those
// made before the page shows: shows the page's own controls that the form did not hide.
inline void ShowControlsMadeLate(QWidget* page) {
    if (!page->isVisible()) return;
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && !control->testAttribute(Qt::WA_WState_ExplicitShowHide))
            control->show();
}
