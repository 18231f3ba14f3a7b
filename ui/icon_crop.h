#pragma once

#include <QImage>
#include <QRect>

#include "icon_bitmap.h"

// Where the square selection of the preview (side `previewSide`, centre and size in preview
// coordinates) falls, on the preview and in the picture's own pixels.
struct CropGeometry {
    int selectionLeft = 0, selectionTop = 0, selectionRight = 0, selectionBottom = 0;
    // The source rectangle in the picture: left, top inclusive; right, bottom exclusive.
    int left = 0, top = 0, right = 0, bottom = 0;
    // The crop's size; the source can be one pixel larger after a clamp at the far edges.
    int cropWidth = 0, cropHeight = 0;
};

CropGeometry ComputeCrop(int centreX, int centreY, int selectionSize, int previewSide,
                         int pictureWidth, int pictureHeight);

// The pixel of a source of `sourceLength` that position `index` of `targetLength` shows, when
// scaling by dropping or repeating rows and columns.
int NearestIndex(int index, int sourceLength, int targetLength);

// Copies the source rectangle of `picture` (24-bit BGR) onto a crop of the geometry's size,
// nearest-pixel. Empty when the crop has no pixels.
QImage CropPicture(const QImage& picture, const CropGeometry& geometry);

// Scales a crop to an icon picture, nearest-pixel; false (and `icon` untouched) for an empty crop.
bool ScaleToIcon(const QImage& crop, vnk::IconBitmap& icon);

// Turns the crop grey in place: q = (21 red + 72 green + 7 blue) / 100, truncated.
void MakeOffImage(QImage& crop);
void MakeOffImage(vnk::IconBitmap& icon);

// The icon the selection shows, sampled straight from the picture: the same pixels that cropping
// and then scaling give, at a cost that does not grow with the picture. False (and `icon`
// untouched) when the crop would be empty.
bool RenderSelection(const QImage& picture, const CropGeometry& geometry, vnk::IconBitmap& icon);
