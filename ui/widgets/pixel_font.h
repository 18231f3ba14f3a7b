#pragma once

class QString;
class QWidget;

// Gives `widget` a font of `pixels` pixels. Called after style sheets, which reset the fonts of
// everything inside the control they are given to.
void SetPixelFont(QWidget* widget, const QString& family, int pixels, bool bold = false);
