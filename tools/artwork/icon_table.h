// The built-in keypad icons: which symbol and caption each one carries.
#pragma once

#include <QPainterPath>
#include <QRectF>

#include <string_view>
#include <vector>

namespace artwork {

// Every glyph is laid out on the 24 x 24 grid that Material Design Icons are drawn on, so library
// symbols and our own drawings can be placed, scaled and mixed the same way.
using ShapeFn = QPainterPath (*)();

struct Layer {
    std::string_view mdi;      // @mdi/svg file name without ".svg"; empty for our own drawings
    ShapeFn shape = nullptr;   // used when no library symbol says it well enough
    QRectF box{0, 0, 24, 24};  // where the glyph's 24 x 24 square lands on the icon's grid
    bool mirror = false;
    bool knockout = false;  // cut a thin gap into the layers below so a badge stays legible

    Layer placed(double x, double y, double size) const;
    Layer mirrored() const;
    Layer badge(double x, double y, double size) const;  // placed, with a knockout gap
};

Layer mdi(std::string_view name);
Layer drawn(ShapeFn shape);

struct Icon {
    int number = 0;               // built-in icon 1..64: OFF picture k, ON picture k + 64
    std::string_view caption;     // empty: no caption, and the symbol fills the button
    std::string_view litCaption;  // caption of the ON picture when it differs
    std::vector<Layer> layers;    // drawn in order; the union is the symbol
    std::string_view motif;       // what an uncaptioned icon shows, for notices and reviews

    std::string_view captionFor(bool lit) const {
        return lit && !litCaption.empty() ? litCaption : caption;
    }
};

const std::vector<Icon>& iconTable();

}  // namespace artwork
