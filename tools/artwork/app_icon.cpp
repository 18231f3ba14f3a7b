/*
 * Builds the application icon as SVG text and renders that text to pixel images. The drawing is
 * laid out once in the units of a 256 by 256 canvas, where the constants place a housing, a two by
 * two grid of keys and an accent line. appIconSvg() appends the elements from back to front, since
 * later SVG elements cover earlier ones, and leaves number formatting and repeated shapes to the
 * small helpers. renderAppIcon() takes the finished text as an argument, so a caller can build it
 * once and render it at each size from appIconSizes().
 */
#include "app_icon.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace artwork {
namespace {

// On a 256-unit canvas; the housing leaves the margin the hicolor guidelines ask for.
constexpr double kCanvas = 256;
// The housing runs from 16 to 16 + 224 = 240, which leaves 16 units free on each side of the
// canvas.
constexpr double kHousing = 16, kHousingSize = 224, kHousingRadius = 44;
// Two keys and their gap take 2 * 80 + 16 = 176 units, so the grid starts at (256 - 176) / 2 = 40
// from the left and, moved up by 6, at 34 from the top. The wells reach 5 units beyond each key,
// which leaves 6 of the 16-unit gap between neighbouring wells.
constexpr double kKey = 80, kKeyGap = 16, kKeyRadius = 14;
constexpr double kKeysLeft = (kCanvas - 2 * kKey - kKeyGap) / 2;
constexpr double kKeysTop = kKeysLeft - 6;  // room for the accent line below the keys
constexpr double kWellMargin = 5;
constexpr int kLitColumn = 1, kLitRow = 0;

// Formats with two decimals and then trims: 40 becomes "40.00" and then "40", while 12.5 becomes
// "12.5". The fixed decimals are what protect whole numbers, because the loop stops at the point
// and never reaches the zeros of 100.
QString n(double v) {
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s;
}

QString rect(double x, double y, double w, double h, double r, const QString& attributes) {
    return QString("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
        .arg(n(x), n(y), n(w), n(h), n(r), attributes);
}

// The power symbol: a ring open at the top, and a bar down into the opening.
QString powerSymbol(double cx, double cy) {
    // The angle is measured from the top to one end of the ring, so the whole opening is 80
    // degrees. With r = 19 the ends lie about 12.21 to each side of the centre and 14.55 above it.
    constexpr double r = 19, open = 40 * std::numbers::pi / 180;
    const double dx = r * std::sin(open), dy = r * std::cos(open);
    // The arc flags "1 1" select the long way round, clockwise from the right end through the
    // bottom to the left end; other flags would draw a different arc between the same points.
    return QString(
               "  <path d=\"M %1 %2 A %3 %3 0 1 1 %4 %2 M %5 %6 L %5 %7\" fill=\"none\" "
               "stroke=\"#fffaf5\" stroke-width=\"8\" stroke-linecap=\"round\"/>\n")
        .arg(n(cx + dx), n(cy - dy), n(r), n(cx - dx), n(cx), n(cy - r - 6), n(cy - 3));
}

}  // namespace

const std::vector<int>& appIconSizes() {
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QByteArray appIconSvg() {
    QString svg;
    svg += QString(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" "
               "height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
               .arg(n(kCanvas));
    // The ids defined here must match the url(#...) references below. Gradient coordinates are
    // fractions of the painted shape's own box, so one face gradient serves all the keys.
    svg +=
        "  <defs>\n"
        "    <linearGradient id=\"housing\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#3b3b3b\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#151515\"/>\n"
        "    </linearGradient>\n"
        "    <linearGradient id=\"face\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#202020\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#050505\"/>\n"
        "    </linearGradient>\n"
        "    <radialGradient id=\"glow\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">\n"
        "      <stop offset=\"0\" stop-color=\"#eb1c14\" stop-opacity=\"0.9\"/>\n"
        "      <stop offset=\"0.6\" stop-color=\"#eb1c14\" stop-opacity=\"0.35\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#eb1c14\" stop-opacity=\"0\"/>\n"
        "    </radialGradient>\n"
        "  </defs>\n";
    // Moulded housing with a dark edge and a faint highlight inside it.
    svg += rect(kHousing, kHousing, kHousingSize, kHousingSize, kHousingRadius,
                "fill=\"url(#housing)\" stroke=\"#050505\" stroke-width=\"4\"");
    // Moving in by 5 on every side takes 10 off the size and 5 off the radius, which keeps the
    // corners concentric with the housing's.
    svg +=
        rect(kHousing + 5, kHousing + 5, kHousingSize - 10, kHousingSize - 10, kHousingRadius - 5,
             "fill=\"none\" stroke=\"#6a6a6a\" stroke-opacity=\"0.5\" "
             "stroke-width=\"2\"");
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const double x = kKeysLeft + column * (kKey + kKeyGap);
            const double y = kKeysTop + row * (kKey + kKeyGap);
            // The well the key sits in, in the grey the keypad's faces are composed over.
            svg += rect(x - kWellMargin, y - kWellMargin, kKey + 2 * kWellMargin,
                        kKey + 2 * kWellMargin, kKeyRadius + kWellMargin,
                        "fill=\"#404040\" stroke=\"#080808\" stroke-width=\"2\"");
            svg += rect(x, y, kKey, kKey, kKeyRadius, "fill=\"url(#face)\"");
            // Everything after this line in the loop belongs to the one lit key, in the top right
            // corner.
            if (row != kLitRow || column != kLitColumn) continue;
            const double cx = x + kKey / 2, cy = y + kKey / 2;
            svg += QString("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#glow)\"/>\n")
                       .arg(n(cx), n(cy), n(kKey / 2 - 2));
            // A stroke is centred on its outline, so moving the outline in by 2 puts the outer
            // edge of the 4-unit stroke on the key's edge.
            svg += rect(x + 2, y + 2, kKey - 4, kKey - 4, kKeyRadius - 2,
                        "fill=\"none\" stroke=\"#d01818\" stroke-width=\"4\"");
            // The symbol reaches 25 units above its centre but only 19 below, so lowering it by 3
            // gives 22 each way and centres it on the key.
            svg += powerSymbol(cx, cy + 3);
        }
    // The maker's red accent line under the keys.
    const double lineY = kKeysTop + 2 * kKey + kKeyGap +
                         (kHousing + kHousingSize - kKeysTop - 2 * kKey - kKeyGap) / 2;
    // The keys end at 34 + 176 = 210 and the housing at 240, so the line lies midway at 225,
    // running from 80 to 176.
    svg += QString(
               "  <path d=\"M %1 %2 L %3 %2\" stroke=\"#ed1c24\" stroke-opacity=\"0.7\" "
               "stroke-width=\"3\" stroke-linecap=\"round\"/>\n")
               .arg(n(kCanvas / 2 - 48), n(lineY), n(kCanvas / 2 + 48));
    svg += "</svg>\n";
    return svg.toUtf8();
}

// Scales the drawing to a square of the given size while it is still vector shapes, so small sizes
// are not shrunk from a larger image. Text that does not parse raises an exception instead of
// giving a blank icon.
QImage renderAppIcon(const QByteArray& svg, int size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) throw std::runtime_error("the application icon's SVG does not parse");
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill the area outside the housing would
    // hold garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    // Painting uses premultiplied alpha; the result is converted to the plain ARGB32 that the
    // header promises, after the painter has finished with the image.
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace artwork
