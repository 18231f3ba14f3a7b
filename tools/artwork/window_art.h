// The editor window's own pictures: tab backgrounds, vehicle preset cards, the minus/plus,
// document and small header buttons, and the keys of the outputs page. Drawn in the keypad icons'
// look (dark faces, grey symbols, red when lit) so the window and the button set read as one
// product.
#pragma once

#include "render.h"

#include <QImage>
#include <QString>

#include <string_view>
#include <vector>

namespace artwork {

struct WindowPicture {
    QString name;  // file name in resources/ui/
    QImage image;  // Format_ARGB32, so it is written as 8-bit RGBA
};

// Library symbols the pictures use, for the notice. Drawing any other one is an error.
const std::vector<std::string_view>& windowSymbols();

// At `scale` 2 every picture is drawn twice as large and named NAME@2x.png, for screens of twice
// the density; scale 1 gives the pictures the window is laid out with.
std::vector<WindowPicture> windowPictures(SymbolLibrary& library, const QString& captionFont,
                                          int scale = 1);

// Review aids, never committed: every picture enlarged on one page, and tabs composed roughly
// as the window shows them.
QImage windowContactSheet(const std::vector<WindowPicture>& pictures);
QImage windowMock(const std::vector<WindowPicture>& pictures);
// The keypad of the "15 Button Pad Controller" tab with twelve 75 x 75 button pictures as
// faces, composed through the mask and scaled as the program does, and the page keys beside.
QImage padMock(const std::vector<WindowPicture>& pictures, const std::vector<QImage>& faces,
               const QImage& mask);

}  // namespace artwork
