#pragma once

#include <QWidget>

// Tooltips stay up for 4.5 seconds: those of `root` and every control inside it now. A page that
// makes its controls when first shown calls it again then.
inline void KeepToolTipsUp(QWidget* root) {
    constexpr int kToolTipMs = 4500;
    root->setToolTipDuration(kToolTipMs);
    for (QWidget* child : root->findChildren<QWidget*>())
        child->setToolTipDuration(kToolTipMs);
}
