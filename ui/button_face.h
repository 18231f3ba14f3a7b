#pragma once

#include <QImage>

#include "icon_bitmap.h"

// Draws a pad button's face (75 x 75, 32-bit) from the icon picture `icon`, seen through the
// alpha of `mask` over a dark grey ground: opaque mask pixels show the icon, clear ones the
// ground, and the rim blends the two with integer arithmetic.
void ComposeButtonFace(QImage& face, const vnk::IconBitmap& icon, const QImage& mask);
