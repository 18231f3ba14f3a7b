#pragma once

#include <QImage>

#include "icon_bitmap.h"
#include "icon_crop.h"

// The crop as the desktop once made it, copied out of the picture and then scaled, on Qt's
// pictures: the reference the core's render (config/icon_crop.h, through the session's icon
// editor) is held to.
using vnk::ComputeCrop;
using vnk::CropGeometry;
using vnk::MakeOffImage;
using vnk::NearestIndex;

// Copies the source rectangle of `picture` (24-bit BGR) onto a crop of the geometry's size,
// nearest-pixel. Empty when the crop has no pixels.
QImage CropPicture(const QImage& picture, const CropGeometry& geometry);

// Scales a crop to an icon picture, nearest-pixel; false (and `icon` untouched) for an empty crop.
bool ScaleToIcon(const QImage& crop, vnk::IconBitmap& icon);

// Turns the crop grey in place, as MakeOffImage does an icon.
void MakeOffImage(QImage& crop);

// vnk::RenderSelection of a 24-bit BGR picture.
bool RenderSelection(const QImage& picture, const CropGeometry& geometry, vnk::IconBitmap& icon);
