#pragma once

#include <QImage>

#include "icon_bitmap.h"
#include "icon_set.h"

// The icon picture as a Qt image (a copy).
QImage ToImage(const vnk::IconBitmap& bitmap);

// The picture of icon `number` (lit when `on`) for showing in the window: on a screen denser
// than 1 (`dpr`), a built-in icon comes from its picture drawn at twice the size from the same
// symbols, so it is as sharp as the text around it; everything else (custom icons are 75 x 75 by
// the file format) is the 75 x 75 picture, for the label to scale smoothly; a number that names
// no picture gives a blank one.
QImage DisplayPicture(const vnk::IconSet& icons, int number, bool on, double dpr);

// A pad button's face as the pad shows it, from a picture of any size: the picture seen through
// the alpha of `mask` (of the same size) over the pad's dark grey.
QImage ComposeFace(const QImage& picture, const QImage& mask);

// The pad button's mask at twice its size, for faces made from twice-as-large pictures.
const QImage& LargeButtonMask();
