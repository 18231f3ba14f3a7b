#include "window_art.h"

#include "shapes.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>

namespace artwork {
namespace {

constexpr int kSuper = 4;  // paths are drawn at 4x and box-filtered, as for the icons

// The scale the pictures are drawn at: 1 for the pictures as the window lays them out, 2 for
// their @2x twins on high-density screens. Every size, position, depth and blur below is in 1x
// pixels and multiplied out where pixels are made, so both come from the same drawing; at 1 the
// arithmetic is the same as before there was a scale, and so are the pictures, to the byte.
int scale = 1;

// The centre of device pixel `i`, in 1x pixels.
double centreOf(int i) {
    return (i + 0.5) / scale;
}

struct Rgba {
    float r, g, b, a = 1.0f;
};

constexpr Rgba grey(int v, float a = 1.0f) {
    return {v / 255.f, v / 255.f, v / 255.f, a};
}
constexpr Rgba rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.f, g / 255.f, b / 255.f, a};
}

// Shared with the icons' lit look, so a selected card or tile glows like an ON button.
constexpr Rgba kGlow = rgb(235, 28, 20);
constexpr Rgba kFrame = rgb(208, 24, 24);
constexpr Rgba kLit = rgb(255, 250, 245);
constexpr Rgba kAccent = rgb(237, 28, 36);  // the panel headers' red
constexpr Rgba kHighStripe = rgb(240, 150, 20);
constexpr Rgba kHighMarkDim = rgb(176, 110, 16);
constexpr Rgba kLowStripe = rgb(104, 132, 160);

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Float picture with premultiplied colour; painted back to front.
class Picture {
  public:
    // `w` x `h` in 1x pixels; colourAt below is asked for device pixels.
    Picture(int w, int h)
        : w_(w * scale), h_(h * scale), px_(std::size_t(w_) * h_, Rgba{0, 0, 0, 0}) {}

    // Lays colourAt(x, y) over the picture wherever `shape` covers it.
    template <typename ColourAt>
    void paint(const Coverage& shape, ColourAt colourAt, float opacity = 1.0f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Rgba c = colourAt(x, y);
                const float a = std::clamp(shape.at(x, y) * opacity * c.a, 0.0f, 1.0f);
                if (a <= 0.0f) continue;
                Rgba& p = px_[std::size_t(y) * w_ + x];
                p = {c.r * a + p.r * (1 - a), c.g * a + p.g * (1 - a), c.b * a + p.b * (1 - a),
                     a + p.a * (1 - a)};
            }
    }
    void paint(const Coverage& shape, Rgba colour, float opacity = 1.0f) {
        const auto flat = [colour](int, int) { return colour; };
        paint(shape, flat, opacity);
    }

    QImage toImage() const {
        QImage img(w_, h_, QImage::Format_ARGB32);
        auto to8 = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (int y = 0; y < h_; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w_; ++x) {
                const Rgba& p = px_[std::size_t(y) * w_ + x];
                const int a = to8(p.a);
                line[x] = a == 0 ? qRgba(0, 0, 0, 0)
                                 : qRgba(to8(p.r / p.a), to8(p.g / p.a), to8(p.b / p.a), a);
            }
        }
        return img;
    }

  private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// ---- coverage ------------------------------------------------------------------------------

// Coverages are in device pixels; their sizes are given in 1x pixels.
Coverage blank(int w, int h) {
    return Coverage(w * scale, h * scale);
}

Coverage solid(int w, int h) {
    Coverage c = blank(w, h);
    std::fill(c.v.begin(), c.v.end(), 1.0f);
    return c;
}

Coverage drawn(int w, int h, const std::function<void(QPainter&)>& draw) {
    QImage img(w * scale * kSuper, h * scale * kSuper, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper * scale, kSuper * scale);
    draw(p);
    p.end();
    return downsample(alphaOf(img), kSuper);
}

Coverage filled(int w, int h, const QPainterPath& path) {
    return drawn(w, h, [&path](QPainter& p) { p.fillPath(path, Qt::black); });
}

QPainterPath roundedRect(double x, double y, double w, double h, double r) {
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

QPainterPath ellipse(double cx, double cy, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

Coverage minus(const Coverage& a, const Coverage& b) {
    Coverage c = a;
    for (std::size_t i = 0; i < c.v.size(); ++i)
        c.v[i] *= 1.0f - b.v[i];
    return c;
}

Coverage shifted(const Coverage& a, int dx, int dy) {
    dx *= scale;
    dy *= scale;
    Coverage c(a.width, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (x - dx >= 0 && y - dy >= 0 && x - dx < a.width && y - dy < a.height)
                c.at(x, y) = a.at(x - dx, y - dy);
    return c;
}

// The rim `depth` pixels deep on the side of `shape` facing the offset (0, dy): the top
// rim for dy > 0, the bottom rim for dy < 0. Used for bevel highlights and shadows.
Coverage rim(const Coverage& shape, int dy) {
    return minus(shape, shifted(shape, 0, dy));
}

// A Gaussian blur of `sigma` 1x pixels.
Coverage soft(const Coverage& c, double sigma) {
    return blur(c, sigma * scale);
}

// Top-to-bottom gradient between y0 and y1.
auto vertical(Rgba top, Rgba bottom, double y0, double y1) {
    return [=](int, int y) {
        return mix(top, bottom, float(std::clamp((centreOf(y) - y0) / (y1 - y0), 0.0, 1.0)));
    };
}

// ---- symbols -------------------------------------------------------------------------------

// A library symbol or one of our own drawings.
struct Glyph {
    std::string_view mdi;
    ShapeFn shape = nullptr;
};

void drawGlyph(QPainter& p, const Glyph& g, SymbolLibrary& library) {
    if (g.shape) {
        p.fillPath(g.shape(), Qt::black);
        return;
    }
    // The notice credits exactly the listed symbols.
    const auto& listed = windowSymbols();
    if (std::find(listed.begin(), listed.end(), g.mdi) == listed.end())
        throw std::runtime_error("window symbol not listed for the notice: " + std::string(g.mdi));
    library.get(g.mdi).render(&p, QRectF(0, 0, 24, 24));
}

// Ink bounds on the 24 x 24 grid, to 1/16 unit: symbols leave different margins, and the
// vehicle cards want the drawings themselves centred and equally large.
QRectF inkBounds(const Glyph& g, SymbolLibrary& library) {
    constexpr int kScale = 16, kSize = 24 * kScale;
    QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    drawGlyph(p, g, library);
    p.end();
    int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (qAlpha(img.pixel(x, y)) > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) throw std::runtime_error("empty symbol");
    return QRectF(double(x0) / kScale, double(y0) / kScale, double(x1 + 1 - x0) / kScale,
                  double(y1 + 1 - y0) / kScale);
}

// The glyph scaled to fill `box` (keeping its proportions) and centred in it.
Coverage fitted(const Glyph& g, SymbolLibrary& library, int w, int h, const QRectF& box) {
    const QRectF ink = inkBounds(g, library);
    const double scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    return drawn(w, h, [&](QPainter& p) {
        p.translate(box.center());
        p.scale(scale, scale);
        p.translate(-ink.center());
        drawGlyph(p, g, library);
    });
}

// The glyph's 24 x 24 square placed at `size` pixels, centred on (cx, cy).
Coverage placed(const Glyph& g, SymbolLibrary& library, int w, int h, double cx, double cy,
                double size) {
    return drawn(w, h, [&](QPainter& p) {
        p.translate(cx - size / 2, cy - size / 2);
        p.scale(size / 24, size / 24);
        drawGlyph(p, g, library);
    });
}

// ---- text ----------------------------------------------------------------------------------

// A single line centred on `cx` with its baseline on a whole pixel, hinted like the icons'
// captions so small capitals stay crisp.
Coverage caption(const QString& fontFile, int pixelSize, const QString& text, double tracking,
                 int w, int h, double cx, int baseline) {
    const QRawFont font(fontFile, pixelSize * scale, QFont::PreferFullHinting);
    if (!font.isValid()) throw std::runtime_error("cannot load font " + fontFile.toStdString());
    tracking *= scale;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    QPointF pen;
    for (const QPointF& a : advances) {
        positions.append(pen);
        pen += a + QPointF(tracking, 0);
    }
    const double width = pen.x() - tracking;
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawGlyphRun(QPointF(std::round(cx * scale - width / 2), baseline * scale), run);
    p.end();
    return alphaOf(img);
}

// ---- tab backgrounds -----------------------------------------------------------------------

constexpr int kBackgroundW = 612, kBackgroundH = 328;

// Cheap deterministic noise for fibre streaks and grain.
float hashNoise(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return float(h & 0xFFFF) / 65535.0f - 0.5f;
}

// 2 x 2 twill carbon weave: each tow passes over two cells, and the pattern steps by one cell
// per row, giving the diagonal a real carbon panel shows. Returns the grey level 0..1.
// Fibre streaks and grain are per device pixel: finer at 2x, as a closer look at a panel shows.
float carbon(int x, int y) {
    const int kCell = 6 * scale;
    const int i = x / kCell, j = y / kCell;
    const double u = (x % kCell + 0.5) / kCell, v = (y % kCell + 0.5) / kCell;
    const bool horizontal = ((i + j) & 2) == 0;
    const int first = (i + j) & 1;  // which half of the tow's two-cell run this cell is
    const double across = horizontal ? v : u;
    const double along = (first + (horizontal ? u : v)) / 2.0;
    const double bundle = std::sin(std::numbers::pi * across);
    const double dip = std::pow(std::sin(std::numbers::pi * along), 0.4);
    // Tows running across the light look brighter than those running with it.
    const double base = horizontal ? 0.078 : 0.056;
    const double fibre = horizontal ? hashNoise(std::uint32_t(y), std::uint32_t(i + first) / 2)
                                    : hashNoise(std::uint32_t(x) + 7919u, std::uint32_t(j) / 2);
    return float(base + 0.042 * bundle * dip + 0.010 * fibre * bundle +
                 0.004 * hashNoise(std::uint32_t(x), std::uint32_t(y)));
}

struct Accent {
    double centre;  // where along the bottom edge the red line is brightest, 0..1
    double reach;   // how far it trails off each way, as a share of the width
    bool mirrored;  // a second bright spot at the mirrored place
};

QImage background(const Accent& accent) {
    const int w = kBackgroundW, h = kBackgroundH;
    Picture pic(w, h);
    // Light falls from the top left: a soft diagonal sheen, darker towards the edges.
    pic.paint(solid(w, h), [](int x, int y) {
        const double nx = (x + 0.5) / (kBackgroundW * scale) - 0.5,
                     ny = (y + 0.5) / (kBackgroundH * scale) - 0.5;
        const double d = (nx * 0.8 + ny * 1.0) + 0.25;
        const double sheen = std::exp(-d * d / 0.06);
        const double vignette = 1.0 - 0.55 * (nx * nx + ny * ny);
        const float level = float((carbon(x, y) * (1.0 + 0.45 * sheen)) * vignette);
        return Rgba{level, level, level, 1.0f};
    });

    // The red accent: a one-pixel line just above the bottom edge, fading out along it, with a
    // soft glow rising from it.
    constexpr int kLineY = kBackgroundH - 5;
    auto strength = [&](int x) {
        auto spot = [&](double c) {
            const double d = ((x + 0.5) / (w * scale) - c) / accent.reach;
            return std::exp(-d * d);
        };
        return float(std::max(spot(accent.centre), accent.mirrored ? spot(1 - accent.centre) : 0));
    };
    Coverage line = blank(w, h);
    for (int x = 0; x < line.width; ++x)
        for (int y = kLineY * scale; y < (kLineY + 1) * scale; ++y)
            line.at(x, y) = strength(x);
    pic.paint(soft(line, 5.0), kAccent, 2.2f);
    pic.paint(soft(line, 1.2), kAccent, 0.9f);
    pic.paint(line, kAccent, 0.95f);
    return pic.toImage();
}

// ---- keys of the outputs page --------------------------------------------------------------

constexpr int kKey = 50;

enum class Stripe { None, High, Low };

// A rounded key face sunk in a square well. The program draws the tiles over a grey fill, so
// the well is opaque to the edges rather than leaving transparent corners.
struct KeyShapes {
    Coverage well = solid(kKey, kKey);
    Coverage face = filled(kKey, kKey, roundedRect(3, 3, 44, 44, 8));
    Coverage frame = minus(face, filled(kKey, kKey, roundedRect(5, 5, 40, 40, 6)));
};

Picture keyFace(const KeyShapes& k) {
    Picture pic(kKey, kKey);
    pic.paint(k.well, grey(10));
    // The well's lower edge catches a little light, its upper edge is in shadow: it is sunk.
    pic.paint(rim(k.well, -1), grey(26));
    pic.paint(rim(k.well, 1), grey(4));
    pic.paint(filled(kKey, kKey, roundedRect(2.5, 2.5, 45, 45, 8.5)), grey(2), 0.9f);
    pic.paint(k.face, vertical(grey(44), grey(26), 3, 47));
    pic.paint(rim(k.face, 1), grey(74), 0.7f);
    pic.paint(rim(k.face, -1), grey(14), 0.8f);
    return pic;
}

void stripe(Picture& pic, Stripe kind) {
    if (kind == Stripe::None) return;
    const Coverage bar = filled(kKey, kKey, roundedRect(15, 7.5, 20, 3, 1.5));
    const Rgba colour = kind == Stripe::High ? kHighStripe : kLowStripe;
    pic.paint(soft(bar, 1.6), colour, 0.45f);
    pic.paint(bar, colour);
}

void lightUp(Picture& pic, const KeyShapes& k) {
    pic.paint(soft(k.frame, 2.2), kGlow, 0.9f);
    pic.paint(k.frame, kFrame);
}

// ---- buttons on the panels -----------------------------------------------------------------

constexpr int kRound = 43;

QImage roundButton(const Coverage& symbol, bool pressed) {
    const double cx = 21.5, cy = 21.0;
    const Coverage disc = filled(kRound, kRound, ellipse(cx, cy, 19.5));
    const Coverage body = filled(kRound, kRound, ellipse(cx, cy, 17.8));
    Picture pic(kRound, kRound);
    // A soft shadow on the grey panel below.
    pic.paint(soft(shifted(disc, 0, 2), 1.2), grey(0), pressed ? 0.25f : 0.45f);
    pic.paint(disc, grey(8));
    if (!pressed) {
        pic.paint(body, vertical(grey(60), grey(24), 3, 39));
        pic.paint(rim(body, 1), grey(110), 0.6f);
        pic.paint(rim(body, -1), grey(10), 0.6f);
        pic.paint(shifted(symbol, 0, 1), grey(0), 0.6f);
        pic.paint(symbol, grey(232));
    } else {
        // Pushed in: darker, lit from below, the symbol sunk by a pixel and glowing red.
        pic.paint(body, vertical(grey(14), grey(32), 3, 39));
        pic.paint(rim(body, 2), grey(0), 0.55f);
        const Coverage sunk = shifted(symbol, 0, 1);
        pic.paint(soft(sunk, 2.0), kGlow, 0.9f);
        pic.paint(sunk, kGlow);
    }
    return pic.toImage();
}

constexpr int kMenuW = 48, kMenuH = 31;

// The program centres the 31-pixel picture on a 30-pixel button, which cuts off the last row,
// so the face ends above it.
QImage menuButton(bool pressed) {
    const Coverage shape = filled(kMenuW, kMenuH, roundedRect(0, 0, 48, 30, 4));
    const Coverage inner = filled(kMenuW, kMenuH, roundedRect(1, 1, 46, 28, 3));
    Coverage edge = blank(kMenuW, kMenuH);
    for (int y = 27 * scale; y < 30 * scale; ++y)
        for (int x = 0; x < edge.width; ++x)
            edge.at(x, y) = inner.at(x, y) * (y / scale == 27 ? 0.35f : 1.0f);
    Picture pic(kMenuW, kMenuH);
    pic.paint(shape, grey(6));
    if (!pressed) {
        pic.paint(inner, vertical(grey(50), grey(22), 1, 29));
        pic.paint(rim(inner, 1), grey(96), 0.55f);
        pic.paint(edge, kFrame, 0.85f);
    } else {
        pic.paint(inner, vertical(grey(12), grey(26), 1, 29));
        pic.paint(rim(inner, 2), grey(0), 0.5f);
        pic.paint(minus(shape, inner), kFrame, 0.55f);
        pic.paint(soft(edge, 1.8), kGlow, 1.1f);
        pic.paint(edge, rgb(255, 52, 44));
    }
    return pic.toImage();
}

constexpr int kSmallW = 46, kSmallH = 18, kSquare = 18;

// The menu button's face shrunk for the custom icons page, where it sits on the red header
// strips: the near-black outline keeps it apart from the red, and the accent is a single
// bottom row inside that outline. The program writes the caption over it.
QImage smallButton(int w, int h, bool pressed) {
    const Coverage shape = filled(w, h, roundedRect(0, 0, w, h, 3));
    const Coverage inner = filled(w, h, roundedRect(1, 1, w - 2, h - 2, 2.2));
    Coverage edge = blank(w, h);
    for (int y = (h - 2) * scale; y < (h - 1) * scale; ++y)
        for (int x = 0; x < edge.width; ++x)
            edge.at(x, y) = inner.at(x, y);
    Picture pic(w, h);
    pic.paint(shape, grey(6));
    if (!pressed) {
        pic.paint(inner, vertical(grey(54), grey(26), 1, h - 1));
        pic.paint(rim(inner, 1), grey(104), 0.5f);
        pic.paint(edge, kFrame, 0.8f);
    } else {
        // Sunk: darker, shaded from the top edge, and the accent lit as on the menu button.
        pic.paint(inner, vertical(grey(12), grey(28), 1, h - 1));
        pic.paint(rim(inner, 2), grey(0), 0.5f);
        pic.paint(soft(edge, 1.2), kGlow, 0.6f);
        pic.paint(edge, rgb(255, 52, 44));
    }
    return pic.toImage();
}

constexpr int kCardW = 88, kCardH = 107;

QImage vehicleCard(const Coverage& vehicle, const Coverage& label, bool selected) {
    const Coverage card = filled(kCardW, kCardH, roundedRect(0, 0, kCardW, kCardH, 9));
    const Coverage inner = filled(kCardW, kCardH, roundedRect(1, 1, kCardW - 2, kCardH - 2, 8));
    const Coverage frame = minus(card, filled(kCardW, kCardH, roundedRect(2, 2, 84, 103, 7)));
    Picture pic(kCardW, kCardH);
    pic.paint(card, grey(6));
    pic.paint(inner, vertical(grey(40), grey(18), 1, kCardH - 1));
    pic.paint(rim(inner, 1), grey(84), 0.6f);
    if (!selected) {
        pic.paint(vehicle, grey(128));
        pic.paint(label, grey(140));
        return pic.toImage();
    }
    pic.paint(soft(vehicle, 2.6), kGlow, 1.5f);
    pic.paint(soft(frame, 3.0), kGlow, 0.7f);
    pic.paint(vehicle, kLit);
    pic.paint(soft(label, 1.2), kGlow, 0.5f);
    pic.paint(label, kLit);
    pic.paint(frame, kFrame);
    return pic.toImage();
}

// ---- the button pad -----------------------------------------------------------------------

constexpr int kPadW = 300, kPadH = 186;
// Top left corners of the 15 keys inside the housing picture, as the form places them.
constexpr int kPadKeyX[] = {9, 67, 125, 183, 241};
constexpr int kPadKeyY[] = {9, 67, 125};
// The program composes each pad face over this grey and scales the 75-pixel picture to 50, so
// a face's corners show it: the wells match it and the fifth column's keys copy the face.
constexpr int kFaceGround = 64;
constexpr double kFaceRadius = kCornerRadius * kKey / kButtonSize;
constexpr int kWellMargin = 2;
// Small enough that the key's square corners stay inside the well's rounded ones.
constexpr double kWellRadius = 6.0;

QImage keypad(const QString& fontFile) {
    const int w = kPadW, h = kPadH;
    const Coverage body = filled(w, h, roundedRect(0, 0, w, h, 12));
    const Coverage inner = filled(w, h, roundedRect(1, 1, w - 2, h - 2, 11));
    QPainterPath wellPath;
    for (int y : kPadKeyY)
        for (int x : kPadKeyX)
            wellPath.addRoundedRect(QRectF(x - kWellMargin, y - kWellMargin, kKey + 2 * kWellMargin,
                                           kKey + 2 * kWellMargin),
                                    kWellRadius, kWellRadius);
    const Coverage wells = filled(w, h, wellPath);

    Picture pic(w, h);
    pic.paint(body, grey(5));
    // Matte moulded plastic: lit from above, with a faint grain so it is not a flat fill.
    pic.paint(inner, [](int x, int y) {
        const float level = float(34 - 14 * centreOf(y) / kPadH) +
                            2.2f * hashNoise(std::uint32_t(x) + 4099u, std::uint32_t(y));
        return grey(int(std::lround(level)));
    });
    pic.paint(rim(inner, 1), grey(92), 0.55f);
    pic.paint(rim(inner, 2), grey(70), 0.25f);
    pic.paint(rim(inner, -1), grey(0), 0.6f);

    // Recessed wells: the floor matches the faces' ground, the upper lip casts a thin shadow
    // and the lower lip catches the light.
    pic.paint(minus(shifted(wells, 0, 1), wells), grey(78), 0.55f);
    pic.paint(wells, grey(kFaceGround));
    pic.paint(rim(wells, 1), grey(8), 0.85f);
    pic.paint(minus(rim(wells, 2), rim(wells, 1)), grey(30), 0.5f);

    // Maker's mark under the keys, set into a faint red accent line.
    constexpr int kMarkBaseline = 184;
    const Coverage mark =
        caption(fontFile, 7, QStringLiteral("CORVANE"), 1.4, w, h, w / 2.0, kMarkBaseline);
    int markLeft = mark.width, markRight = 0;
    for (int y = 0; y < mark.height; ++y)
        for (int x = 0; x < mark.width; ++x)
            if (mark.at(x, y) > 0.1f) {
                markLeft = std::min(markLeft, x);
                markRight = std::max(markRight, x);
            }
    Coverage line = blank(w, h);
    for (int x = 20 * scale; x < (w - 20) * scale; ++x) {
        if (x > markLeft - 7 * scale && x < markRight + 7 * scale) continue;
        const double d = ((x + 0.5) / (w * scale) - 0.5) / 0.26;
        for (int y = (kMarkBaseline - 3) * scale; y < (kMarkBaseline - 2) * scale; ++y)
            line.at(x, y) = float(std::exp(-d * d));
    }
    pic.paint(soft(line, 1.5), kAccent, 0.5f);
    pic.paint(line, kAccent, 0.5f);
    pic.paint(mark, grey(96));
    return pic.toImage();
}

// A fifth-column key: the pad face's dark rounded top on the faces' grey ground.
Picture padKey() {
    Picture pic(kKey, kKey);
    pic.paint(solid(kKey, kKey), grey(kFaceGround));
    pic.paint(filled(kKey, kKey, roundedRect(0, 0, kKey, kKey, kFaceRadius)), grey(0));
    return pic;
}

// ---- the symbol list -----------------------------------------------------------------------

constexpr std::string_view kOnRoad = "car-side";
constexpr std::string_view kMinus = "minus-thick";
constexpr std::string_view kPlus = "plus-thick";
constexpr std::string_view kUp = "arrow-up-bold";
constexpr std::string_view kDown = "arrow-down-bold";
constexpr std::string_view kHighMark = "flash";
constexpr std::string_view kModule = "electric-switch";
constexpr std::string_view kPageUp = "chevron-double-up";
constexpr std::string_view kPageDown = "chevron-double-down";

}  // namespace

const std::vector<std::string_view>& windowSymbols() {
    static const std::vector<std::string_view> symbols = {
        kOnRoad, kMinus, kPlus, kUp, kDown, kHighMark, kModule, kPageUp, kPageDown};
    return symbols;
}

std::vector<WindowPicture> windowPictures(SymbolLibrary& library, const QString& captionFont,
                                          int pictureScale) {
    if (pictureScale < 1) throw std::runtime_error("the pictures' scale must be 1 or more");
    scale = pictureScale;
    struct Restore {
        ~Restore() { scale = 1; }
    } restore;
    std::vector<WindowPicture> out;
    // foo.png at 1x, foo@2x.png at 2x: the name Qt and the program look for beside the 1x one.
    const QString suffix = pictureScale == 1 ? QString() : QString("@%1x").arg(pictureScale);
    auto add = [&out, &suffix](QString name, QImage image) {
        name.insert(name.lastIndexOf('.'), suffix);
        out.push_back({name, std::move(image)});
    };

    add("background_options.png", background({0.14, 0.30, false}));
    add("background_outputs.png", background({0.86, 0.30, false}));
    add("background_pad.png", background({0.50, 0.26, false}));
    add("background_custom_icons.png", background({0.04, 0.20, true}));

    struct Vehicle {
        const char* file;
        Glyph glyph;
        const char* label;
    };
    const Vehicle vehicles[] = {
        {"vehicle_utv", {{}, shapes::sideBySide}, "UTV"},
        {"vehicle_boat", {{}, shapes::speedboat}, "BOAT"},
        {"vehicle_onroad", {kOnRoad, nullptr}, "ON-ROAD"},
    };
    for (const Vehicle& v : vehicles) {
        const Coverage drawing = fitted(v.glyph, library, kCardW, kCardH, QRectF(9, 16, 70, 52));
        const Coverage label =
            caption(captionFont, 12, QString::fromLatin1(v.label), 0.8, kCardW, kCardH, 44, 91);
        add(QString("%1.png").arg(v.file), vehicleCard(drawing, label, false));
        add(QString("%1_selected.png").arg(v.file), vehicleCard(drawing, label, true));
    }

    const Coverage minusSign = placed({kMinus}, library, kRound, kRound, 21.5, 21.0, 26);
    const Coverage plusSign = placed({kPlus}, library, kRound, kRound, 21.5, 21.0, 26);
    add("minus.png", roundButton(minusSign, false));
    add("minus_pressed.png", roundButton(minusSign, true));
    add("plus.png", roundButton(plusSign, false));
    add("plus_pressed.png", roundButton(plusSign, true));

    add("menu_button.png", menuButton(false));
    add("menu_button_pressed.png", menuButton(true));
    add("small_button.png", smallButton(kSmallW, kSmallH, false));
    add("small_button_pressed.png", smallButton(kSmallW, kSmallH, true));
    add("square_button.png", smallButton(kSquare, kSquare, false));
    add("square_button_pressed.png", smallButton(kSquare, kSquare, true));

    const KeyShapes key;
    // High-current outputs also carry a small bolt below the caption; the program's caption
    // takes the middle of the key, so marks stay in the top and bottom bands.
    const Coverage bolt = fitted({kHighMark}, library, kKey, kKey, QRectF(20, 34, 10, 11));
    for (bool selected : {false, true})
        for (Stripe kind : {Stripe::High, Stripe::Low}) {
            Picture pic = keyFace(key);
            stripe(pic, kind);
            if (kind == Stripe::High) pic.paint(bolt, selected ? kHighStripe : kHighMarkDim);
            if (selected) lightUp(pic, key);
            add(QString("tile_%1%2.png")
                    .arg(kind == Stripe::High ? "high" : "low", selected ? "_selected" : ""),
                pic.toImage());
        }

    for (const auto& [file, symbol] :
         {std::pair{"arrow_up.png", kUp}, std::pair{"arrow_down.png", kDown}}) {
        Picture pic = keyFace(key);
        const Coverage arrow = placed({symbol}, library, kKey, kKey, 25, 25, 30);
        pic.paint(shifted(arrow, 0, 1), grey(0), 0.6f);
        pic.paint(arrow, grey(150));
        add(file, pic.toImage());
    }

    Picture deco = keyFace(key);
    const Coverage module = placed({kModule}, library, kKey, kKey, 25, 25, 32);
    deco.paint(soft(module, 1.8), kGlow, 0.7f);
    deco.paint(module, kFrame);
    add("decoration.png", deco.toImage());

    add("keypad.png", keypad(captionFont));
    for (const auto& [file, symbol] :
         {std::pair{"key_page_up.png", kPageUp}, std::pair{"key_page_down.png", kPageDown}}) {
        Picture pic = padKey();
        // A little brighter than an unlit pad symbol: these keys are always live.
        const Coverage chevrons = fitted({symbol}, library, kKey, kKey, QRectF(14, 14, 22, 22));
        pic.paint(chevrons, grey(120));
        add(file, pic.toImage());
    }
    // The program writes the page number over this one, in white: it stays plain.
    add("key_page.png", padKey().toImage());
    return out;
}

// ---- review aids ---------------------------------------------------------------------------

namespace {

const QImage& find(const std::vector<WindowPicture>& pictures, const QString& name) {
    for (const WindowPicture& p : pictures)
        if (p.name == name) return p.image;
    throw std::runtime_error("no picture " + name.toStdString());
}

const QColor kPanel(169, 169, 169);
const QColor kHeader(237, 28, 36);

QFont pixelFont(const QString& family, int px, bool bold = false) {
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void panel(QPainter& p, const QRect& r, const QString& title) {
    p.fillRect(r, kPanel);
    p.fillRect(QRect(r.x(), r.y(), r.width(), 22), kHeader);
    p.setPen(Qt::white);
    p.setFont(pixelFont("Arial", 11, true));
    p.drawText(QRect(r.x(), r.y(), r.width(), 22), Qt::AlignCenter, title);
}

// An output tile with its caption, as the outputs page composes it.
QImage tile(const std::vector<WindowPicture>& pictures, bool high, bool selected, int n) {
    QImage img(kKey, kKey, QImage::Format_ARGB32);
    img.fill(QColor(64, 64, 64));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font("Arial");
    font.setPointSize(10);
    p.setFont(font);
    p.drawImage(
        0, 0,
        find(pictures,
             QString("tile_%1%2.png").arg(high ? "high" : "low", selected ? "_selected" : "")));
    p.setPen(selected ? QColor(255, 0, 0) : high ? QColor(128, 128, 128) : QColor(200, 200, 200));
    p.drawText(QRect(0, 0, kKey, kKey), Qt::AlignCenter,
               QString("%1 %2").arg(high ? "High" : "Low").arg(n));
    return img;
}

QImage enlarged(const QImage& img, int factor) {
    return img.scaled(img.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

QImage windowContactSheet(const std::vector<WindowPicture>& pictures) {
    constexpr int kZoom = 3, kMargin = 16, kGap = 14, kLabel = 16;
    QImage sheet(1300, 2200, QImage::Format_RGB32);
    sheet.fill(QColor(0x2b, 0x2b, 0x2b));
    QPainter p(&sheet);
    p.setFont(pixelFont("DejaVu Sans", 11));
    int x = kMargin, y = kMargin, rowBottom = y;
    auto place = [&](const QImage& img, const QString& label, const QColor& plate) {
        const int w = img.width(), h = img.height();
        if (x + w > sheet.width() - kMargin) {
            x = kMargin;
            y = rowBottom + kGap;
        }
        if (plate.isValid()) p.fillRect(x - 6, y - 6, w + 12, h + 12, plate);
        p.drawImage(x, y, img);
        p.setPen(QColor(0xb0, 0xb0, 0xb0));
        p.drawText(QRect(x, y + h + 6, w, kLabel), Qt::AlignHCenter | Qt::AlignTop, label);
        rowBottom = std::max(rowBottom, y + h + 6 + kLabel);
        x += w + kGap + 12;
    };
    auto newRow = [&] {
        x = kMargin;
        y = rowBottom + kGap;
    };
    for (const char* name : {"background_options.png", "background_outputs.png",
                             "background_pad.png", "background_custom_icons.png"})
        place(find(pictures, name), name, QColor());
    newRow();
    for (const char* name : {"vehicle_utv", "vehicle_boat", "vehicle_onroad"})
        for (const char* suffix : {"", "_selected"}) {
            const QString file = QString(name) + suffix + ".png";
            place(enlarged(find(pictures, file), 2), file, kPanel);
        }
    newRow();
    for (const char* name : {"minus.png", "minus_pressed.png", "plus.png", "plus_pressed.png"})
        place(enlarged(find(pictures, name), kZoom), name, kPanel);
    const QImage& bg = find(pictures, "background_options.png");
    for (const char* name : {"menu_button.png", "menu_button_pressed.png"}) {
        QImage face = bg.copy(20, 18, kMenuW, 30).convertToFormat(QImage::Format_ARGB32);
        QPainter fp(&face);
        fp.drawImage(0, 0, find(pictures, name));
        fp.setPen(QColor(230, 230, 230));
        fp.setFont(pixelFont("Arial", 11));
        fp.drawText(QRect(0, QString(name).contains("pressed") ? 1 : 0, kMenuW, 30),
                    Qt::AlignCenter | Qt::TextWordWrap, "SAVE AS");
        fp.end();
        place(enlarged(face, kZoom), name, QColor());
    }
    newRow();
    for (const char* name : {"small_button.png", "small_button_pressed.png", "square_button.png",
                             "square_button_pressed.png"})
        place(enlarged(find(pictures, name), 4), name, kHeader);
    // On a header strip with the captions as the program writes them: normal, pressed and
    // disabled (greyed caption on the normal face).
    QImage strip(232, 22, QImage::Format_ARGB32);
    strip.fill(kHeader);
    {
        QPainter sp(&strip);
        sp.setRenderHint(QPainter::TextAntialiasing);
        sp.setFont(pixelFont("Arial", 11));
        struct Shown {
            int x, w;
            const char* text;
            bool pressed, enabled;
        };
        const Shown shown[] = {
            {3, kSmallW, "Load", false, true},      {52, kSmallW, "Add", true, true},
            {101, kSmallW, "Remove", false, false}, {152, kSquare, "+", false, true},
            {173, kSquare, "-", true, true},        {194, kSquare, "+", false, false}};
        for (const Shown& s : shown) {
            const QRect r(s.x, 2, s.w, kSmallH);
            sp.drawImage(r.topLeft(), find(pictures, QString("%1_button%2.png")
                                                         .arg(s.w == kSquare ? "square" : "small",
                                                              s.pressed ? "_pressed" : "")));
            sp.setPen(s.enabled ? QColor(230, 230, 230) : QColor(120, 120, 120));
            sp.drawText(r.translated(0, s.pressed ? 1 : 0), Qt::AlignCenter, s.text);
        }
    }
    place(enlarged(strip, kZoom), "small and square buttons on a header", QColor());
    newRow();
    int n = 1;
    for (bool selected : {false, true})
        for (bool high : {true, false})
            place(enlarged(tile(pictures, high, selected, n++), kZoom),
                  QString("tile %1%2").arg(high ? "high" : "low", selected ? " selected" : ""),
                  QColor());
    for (const char* name : {"arrow_up.png", "decoration.png", "arrow_down.png"})
        place(enlarged(find(pictures, name), kZoom), name, QColor());
    newRow();
    place(enlarged(find(pictures, "keypad.png"), 2), "keypad.png", QColor());
    for (const char* name : {"key_page_up.png", "key_page.png", "key_page_down.png"})
        place(enlarged(find(pictures, name), kZoom), name, QColor());
    p.end();
    return sheet.copy(0, 0, sheet.width(), rowBottom + kMargin);
}

QImage windowMock(const std::vector<WindowPicture>& pictures) {
    // Geometry as in the window's form; the second tab is below the first.
    QImage mock(kBackgroundW, kBackgroundH * 2 + 8, QImage::Format_RGB32);
    mock.fill(Qt::black);
    QPainter p(&mock);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(0, 0, find(pictures, "background_options.png"));
    const char* captions[] = {"NEW", "LOAD", "SAVE AS", "QUIT"};
    const int xs[] = {20, 76, 135, 195};
    for (int i = 0; i < 4; ++i) {
        const QRect button(xs[i], 18, 48, 30);
        p.drawImage(button.topLeft(),
                    find(pictures, i == 1 ? "menu_button_pressed.png" : "menu_button.png"),
                    QRect(0, 0, 48, 30));
        p.setPen(QColor(230, 230, 230));
        p.setFont(pixelFont("Arial", 11));
        p.drawText(button.translated(0, i == 1 ? 1 : 0), Qt::AlignCenter | Qt::TextWordWrap,
                   captions[i]);
    }
    auto bigNumber = [&](const QRect& r, const QString& text) {
        p.setPen(Qt::white);
        p.setFont(pixelFont("Arial", 51));
        p.drawText(r, Qt::AlignCenter, text);
    };
    panel(p, QRect(20, 80, 230, 130), "NUMBER OF SWITCH MODULES");
    p.drawImage(40, 138, find(pictures, "minus.png"));
    bigNumber(QRect(88, 120, 94, 80), "1");
    p.drawImage(187, 138, find(pictures, "plus_pressed.png"));

    const QPoint limit(270, 18);
    panel(p, QRect(limit, QSize(330, 292)), "TYPE OF VEHICLE - CURRENT LIMIT");
    p.drawImage(limit + QPoint(15, 30), find(pictures, "vehicle_utv_selected.png"));
    p.drawImage(limit + QPoint(121, 30), find(pictures, "vehicle_boat.png"));
    p.drawImage(limit + QPoint(227, 30), find(pictures, "vehicle_onroad.png"));
    p.setPen(QColor(230, 230, 230));
    p.setFont(pixelFont("Arial", 11));
    p.drawText(QRect(limit + QPoint(10, 140), QSize(310, 32)), Qt::AlignCenter | Qt::TextWordWrap,
               "Stock vehical electrical-current recommendation. Manually adjust if needed.");
    p.drawImage(limit + QPoint(40, 196), find(pictures, "minus_pressed.png"));
    bigNumber(QRect(limit + QPoint(88, 178), QSize(154, 80)), "80A");
    p.drawImage(limit + QPoint(247, 196), find(pictures, "plus.png"));
    p.setPen(QColor(230, 230, 230));
    p.setFont(pixelFont("Arial", 11));
    p.drawText(QRect(limit + QPoint(10, 262), QSize(310, 20)), Qt::AlignCenter,
               "Electrical-Current Limit");
    p.fillRect(QRect(20, 240, 13, 13), QColor(28, 28, 28));
    p.drawText(QRect(40, 240, 120, 17), Qt::AlignLeft | Qt::AlignVCenter, "15 Button Pad Used");

    const int top = kBackgroundH + 8;
    p.drawImage(0, top, find(pictures, "background_outputs.png"));
    for (int slot = 0; slot < 12; ++slot) {
        const int col = slot % 4, row = slot / 4;
        const bool high = slot < 6;
        p.drawImage(40 + col * 62, top + 62 + row * 62,
                    tile(pictures, high, slot == 1, high ? slot + 1 : slot - 5));
    }
    p.drawImage(288, top + 62, find(pictures, "arrow_up.png"));
    p.drawImage(288, top + 124, find(pictures, "decoration.png"));
    p.drawImage(288, top + 186, find(pictures, "arrow_down.png"));
    panel(p, QRect(420, top + 18, 176, 272), "OUTPUT FUNCTIONS");
    p.end();
    return enlarged(mock, 2);
}

QImage padMock(const std::vector<WindowPicture>& pictures, const std::vector<QImage>& faces,
               const QImage& mask) {
    QImage tab = find(pictures, "background_pad.png").convertToFormat(QImage::Format_RGB32);
    QPainter p(&tab);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPoint pad(11, 7);
    p.drawImage(pad, find(pictures, "keypad.png"));
    for (std::size_t k = 0; k < faces.size() && k < 12; ++k) {
        // As the program composes a face: the mask's alpha blends the picture over grey.
        QImage face(kButtonSize, kButtonSize, QImage::Format_RGB32);
        for (int y = 0; y < kButtonSize; ++y)
            for (int x = 0; x < kButtonSize; ++x) {
                const int a = qAlpha(mask.pixel(x, y));
                const QRgb c = faces[k].pixel(x, y);
                auto blend = [a](int ink) { return ink * a / 255 + kFaceGround * (255 - a) / 255; };
                face.setPixel(x, y, qRgb(blend(qRed(c)), blend(qGreen(c)), blend(qBlue(c))));
            }
        p.drawImage(pad + QPoint(kPadKeyX[k % 4], kPadKeyY[k / 4]),
                    face.scaled(kKey, kKey, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    const char* column[] = {"key_page_up.png", "key_page.png", "key_page_down.png"};
    for (int row = 0; row < 3; ++row)
        p.drawImage(pad + QPoint(kPadKeyX[4], kPadKeyY[row]), find(pictures, column[row]));
    p.setPen(Qt::white);
    p.setFont(pixelFont("Arial", 16, true));
    p.drawText(QRect(pad + QPoint(kPadKeyX[4], kPadKeyY[1]), QSize(kKey, kKey)),
               Qt::AlignCenter | Qt::TextWordWrap, "Page 1 of 5");
    p.end();
    return enlarged(tab.copy(0, 0, 330, 210), 3);
}

}  // namespace artwork
