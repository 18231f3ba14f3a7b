#pragma once

#include <QImage>

#include "icon_bitmap.h"

// The icon picture as a Qt image (a copy).
QImage ToImage(const vnk::IconBitmap& bitmap);
