// The program's own icon, for the desktop: a keypad housing with four keys, one of them lit
// with a power symbol. Written as an SVG document so the scalable icon and the pixel sizes are
// the same drawing.
#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace artwork {

// The sizes of the hicolor theme the icon is rendered at.
const std::vector<int>& appIconSizes();

QByteArray appIconSvg();
QImage renderAppIcon(const QByteArray& svg, int size);  // Format_ARGB32

}  // namespace artwork
