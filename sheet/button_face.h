#pragma once

#include <QImage>

#include "icon_bitmap.h"

namespace vnk::sheet {

// Draws a pad button's face (75 x 75, 32-bit) from the icon picture `icon`, seen through the
// alpha of `mask` over a dark grey ground: opaque mask pixels show the icon, clear ones the
// ground, and the rim blends the two with integer arithmetic. The same face as the editor's pad.
void ComposeButtonFace(QImage& face, const IconBitmap& icon, const QImage& mask);

}  // namespace vnk::sheet
