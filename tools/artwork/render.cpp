/*
 * Renders an icon as a coloured picture on black, and also makes the blank picture and the rounded
 * mask. IconPainter::paint drives the work: symbol() rasterises the layers at four times the size,
 * merges them and filters them down, while caption() lays out and draws the text. Both return
 * Coverage grids, which Canvas blends in floats. Qt painting supplies only alpha and colour comes
 * in with Canvas::lay, so the order of those calls decides what covers what. Grids laid on one
 * canvas must share its scale, because lay() walks both with a single index.
 */
#include "render.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace artwork {
namespace {

// Symbols are drawn at 4x and box-filtered down: smoother edges, and knockout gaps can be
// cut precisely before the downscale.
constexpr int kSuper = 4;
constexpr double kKnockoutGap = 1.3;  // button pixels

// Where the 24 x 24 grid sits on the button.
const QRectF kCaptionedBox(15, 1, 45, 45);
// Centred on both axes: 7.5 + 60 + 7.5 = 75. Keep both boxes square, since renderLayer() takes its
// scale from the width alone.
const QRectF kLargeBox(7.5, 7.5, 60, 60);

// Caption area below the symbol, inside the 2 px frame.
constexpr int kCaptionTop = 45;
constexpr int kCaptionBottom = 73;
// The frame leaves 75 - 2 * 2 = 71 pixels, so the widest line keeps 1.5 pixels clear on each side.
constexpr double kCaptionMaxWidth = 68;
constexpr int kCaptionLargestPx = 10;
constexpr int kCaptionSmallestPx = 8;

// Channels run from 0 to 1 and stay floats through all blending; rounding to 8 bits happens once,
// in Canvas::toImage().
struct Rgb {
    float r, g, b;
};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kUnlitSymbol{90 / 255.f, 90 / 255.f, 90 / 255.f};
constexpr Rgb kUnlitCaption{104 / 255.f, 104 / 255.f, 104 / 255.f};
constexpr Rgb kLitSymbol{1.0f, 0.98f, 0.96f};
constexpr Rgb kLitCaption{0.97f, 0.95f, 0.93f};
constexpr Rgb kGlow{235 / 255.f, 28 / 255.f, 20 / 255.f};
constexpr Rgb kFrame{208 / 255.f, 24 / 255.f, 24 / 255.f};

// Positions and sizes are in button pixels; `scale` device pixels make one (1 for the 75 x 75
// pictures, 2 for their twins on screens of twice the density).
Coverage renderLayer(const Layer& layer, const QRectF& gridPx, SymbolLibrary& library, int scale) {
    const int canvas = kButtonSize * kSuper * scale;
    QImage img(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(gridPx.x() * kSuper * scale, gridPx.y() * kSuper * scale);
    // Supersampled pixels per grid unit: at scale 1 the captioned box gives 45 * 4 / 24 = 7.5 and
    // the large box 60 * 4 / 24 = 10.
    const double unit = gridPx.width() * kSuper * scale / 24.0;
    p.scale(unit, unit);
    // The transform set last acts on the drawing first: the 24-unit symbol is mirrored, shrunk
    // into the layer's box, and only then placed on the button.
    p.translate(layer.box.topLeft());
    p.scale(layer.box.width() / 24.0, layer.box.height() / 24.0);
    if (layer.mirror) {
        // Together these map x to 24 - x, so a point at 5 lands at 19 and the symbol stays within
        // its own box.
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    if (layer.shape) {
        // Only alpha is read back, so the fill colour has no effect on the result.
        p.fillPath(layer.shape(), Qt::black);
    } else {
        library.get(layer.mdi).render(&p, QRectF(0, 0, 24, 24));
    }
    p.end();
    return alphaOf(img);
}

// Grows a shape by a disc of `radius` pixels.
Coverage dilate(const Coverage& c, int radius) {
    Coverage out(c.width, c.height);
    // Offsets inside the disc, worked out once for all pixels. With radius 5, (3, 4) is in because
    // 9 + 16 = 25, while (4, 4) is out at 32.
    std::vector<QPoint> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius) disc.emplace_back(dx, dy);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const float v = c.at(x, y);
            if (v <= 0.0f) continue;
            for (const QPoint& d : disc) {
                const int nx = x + d.x(), ny = y + d.y();
                if (nx < 0 || ny < 0 || nx >= c.width || ny >= c.height) continue;
                float& o = out.at(nx, ny);
                // Taking the maximum keeps overlapping discs from adding up past 1 and carries
                // soft edge values outwards unchanged.
                o = std::max(o, v);
            }
        }
    }
    return out;
}

// Clamping finds the nearest point of the rectangle shrunk by r, and the sample is inside if that
// point is within r. For the 75-pixel face with radius 14, (2, 2) clamps to (14, 14), squared
// distance 288 against 196, so it is outside; (2, 37) clamps to (14, 37), 12 away, so it is
// inside. r must not exceed half of either side, or the clamp bounds cross.
bool insideRoundedRect(double px, double py, double x0, double y0, double x1, double y1, double r) {
    if (px < x0 || py < y0 || px > x1 || py > y1) return false;
    const double cx = std::clamp(px, x0 + r, x1 - r);
    const double cy = std::clamp(py, y0 + r, y1 - r);
    const double dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

// Exact area coverage by regular supersampling, independent of any rasteriser.
template <typename Inside>
Coverage sampledCoverage(int samples, int scale, Inside inside) {
    // The grid is in device pixels, but `inside` is asked in button pixels: sample centres are
    // divided by `scale`, so the same shape serves both densities.
    const int size = kButtonSize * scale;
    Coverage c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    if (inside((x + (sx + 0.5) / samples) / scale,
                               (y + (sy + 0.5) / samples) / scale))
                        ++hits;
            c.at(x, y) = float(hits) / float(samples * samples);
        }
    return c;
}

Coverage faceCoverage(int samples, int scale) {
    const double s = kButtonSize;
    return sampledCoverage(samples, scale, [s](double x, double y) {
        return insideRoundedRect(x, y, 0, 0, s, s, kCornerRadius);
    });
}

// The inner radius shrinks by the frame width, so both arcs share a centre (2 + 12 = 14) and the
// band stays 2 pixels wide round the corners.
Coverage frameCoverage(int scale) {
    const double s = kButtonSize, w = 2.0;
    return sampledCoverage(8, scale, [s, w](double x, double y) {
        return insideRoundedRect(x, y, 0, 0, s, s, kCornerRadius) &&
               !insideRoundedRect(x, y, w, w, s - w, s - w, kCornerRadius - w);
    });
}

struct Canvas {
    // Must stay declared before px, whose initialiser reads it.
    int size;
    std::vector<Rgb> px;

    explicit Canvas(int scale) : size(kButtonSize * scale), px(std::size_t(size) * size, kBlack) {}

    // Paints `colour` with per-pixel opacity `amount * scale`.
    void lay(const Coverage& amount, Rgb colour, float scale = 1.0f) {
        for (std::size_t i = 0; i < px.size(); ++i) {
            // The clamp lets a scale above 1 strengthen a faint glow without overshooting the
            // colour: 0.6 * 1.7 = 1.02 becomes 1.
            const float a = std::clamp(amount.v[i] * scale, 0.0f, 1.0f);
            px[i] = {px[i].r + (colour.r - px[i].r) * a, px[i].g + (colour.g - px[i].g) * a,
                     px[i].b + (colour.b - px[i].b) * a};
        }
    }

    QImage toImage() const {
        QImage img(size, size, QImage::Format_RGB32);
        auto to8 = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (int y = 0; y < size; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < size; ++x) {
                const Rgb& c = px[std::size_t(y) * size + x];
                line[x] = qRgb(to8(c.r), to8(c.g), to8(c.b));
            }
        }
        return img;
    }
};

struct CaptionLayout {
    int pixelSize = 0;
    std::vector<QString> lines;
};

// Sums the kerned advances, using the same glyph lookup and flags as the drawing loop in
// caption().
double textWidth(const QRawFont& font, const QString& text) {
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    double w = 0;
    for (const QPointF& a : font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances))
        w += a.x();
    return w;
}

QRawFont captionFont(const QString& file, int pixelSize) {
    QRawFont font(file, pixelSize, QFont::PreferFullHinting);
    if (!font.isValid()) throw std::runtime_error("cannot load font " + file.toStdString());
    return font;
}

// One line at the standard size if it fits; otherwise two lines split at the space that
// balances them best, shrinking the font only when even that is too wide.
CaptionLayout layoutCaption(const QString& file, const QString& text) {
    if (textWidth(captionFont(file, kCaptionLargestPx), text) <= kCaptionMaxWidth)
        return {kCaptionLargestPx, {text}};
    // The first size with any fitting split wins, so a better balance at a smaller size is not
    // considered. Text without a space has no split and ends in the exception below.
    for (int px = kCaptionLargestPx; px >= kCaptionSmallestPx; --px) {
        const QRawFont font = captionFont(file, px);
        double best = 1e9;
        CaptionLayout layout;
        for (qsizetype i = text.indexOf(' '); i >= 0; i = text.indexOf(' ', i + 1)) {
            const QString a = text.left(i), b = text.mid(i + 1);
            const double widest = std::max(textWidth(font, a), textWidth(font, b));
            // Keeps the split whose wider half is narrowest: halves of 40 and 42 beat 60 and 20.
            // On a tie the earlier space stays.
            if (widest <= kCaptionMaxWidth && widest < best) {
                best = widest;
                layout = {px, {a, b}};
            }
        }
        if (!layout.lines.empty()) return layout;
    }
    throw std::runtime_error("caption does not fit on the button: " + text.toStdString());
}

}  // namespace

// Reads rows as 32-bit QRgb, so the image must use a 32-bit ARGB format. Premultiplied images work
// too, as their alpha is stored unchanged.
Coverage alphaOf(const QImage& img) {
    Coverage c(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            c.at(x, y) = qAlpha(line[x]) / 255.0f;
    }
    return c;
}

// Averages factor x factor blocks; with factor 4, a block with 8 of its 16 cells covered gives
// 0.5. Sizes should be multiples of the factor, since the division drops any remainder.
Coverage downsample(const Coverage& c, int factor) {
    Coverage out(c.width / factor, c.height / factor);
    const float norm = 1.0f / float(factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float sum = 0;
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx)
                    sum += c.at(x * factor + sx, y * factor + sy);
            out.at(x, y) = sum * norm;
        }
    }
    return out;
}

Coverage blur(const Coverage& c, double sigma) {
    // Three sigmas hold nearly all of the Gaussian's weight: sigma 2.3 gives radius 7 and 15 taps.
    // Sigma must be above zero because the kernel divides by its square.
    const int radius = int(std::ceil(sigma * 3));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = float(std::exp(-(i * i) / (2 * sigma * sigma)));
        total += kernel[i + radius];
    }
    // Normalised to sum to 1, so a flat area away from the border keeps its value.
    for (float& k : kernel)
        k /= total;

    // A Gaussian separates into a row pass and a column pass, 30 taps per pixel at radius 7
    // instead of 225. Neighbours beyond the edge count as zero, so the blur fades towards the
    // border.
    Coverage tmp(c.width, c.height), out(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            float s = 0;
            for (int i = -radius; i <= radius; ++i)
                if (x + i >= 0 && x + i < c.width) s += kernel[i + radius] * c.at(x + i, y);
            tmp.at(x, y) = s;
        }
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            float s = 0;
            for (int i = -radius; i <= radius; ++i)
                if (y + i >= 0 && y + i < c.height) s += kernel[i + radius] * tmp.at(x, y + i);
            out.at(x, y) = s;
        }
    return out;
}

SymbolLibrary::SymbolLibrary(QString svgDir) : dir_(std::move(svgDir)) {}
// Defined here because destroying the cached unique_ptrs needs the full QSvgRenderer type, which
// the header only forward-declares.
SymbolLibrary::~SymbolLibrary() = default;

// The cache owns the renderer, so the reference stays valid for the life of the library, even as
// more symbols are added.
QSvgRenderer& SymbolLibrary::get(std::string_view name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return *it->second;
    const QString path =
        dir_ + "/" + QString::fromUtf8(name.data(), qsizetype(name.size())) + ".svg";
    auto renderer = std::make_unique<QSvgRenderer>(path);
    // Checked before caching, so a failed name leaves no entry behind.
    if (!renderer->isValid())
        throw std::runtime_error("missing or unreadable symbol " + path.toStdString());
    return *cache_.emplace(std::string(name), std::move(renderer)).first->second;
}

// Keeps a reference to the library, which must outlive the painter.
IconPainter::IconPainter(SymbolLibrary& library, const QString& fontFile)
    : library_(library), fontFile_(fontFile) {
    captionFont(fontFile_, kCaptionLargestPx);  // fail early on a bad font path
}

Coverage IconPainter::symbol(const Icon& icon, int scale) {
    // Chosen from the icon's own caption rather than the lit state, so the symbol keeps its place
    // when the button lights up.
    const QRectF grid = icon.caption.empty() ? kLargeBox : kCaptionedBox;
    const int canvas = kButtonSize * kSuper * scale;
    Coverage all(canvas, canvas);
    // Layer order matters: a knockout cuts only into layers already merged, and then the layer
    // itself fills the middle of its hole.
    for (const Layer& layer : icon.layers) {
        const Coverage c = renderLayer(layer, grid, library_, scale);
        if (layer.knockout) {
            // The gap in supersampled pixels: 1.3 * 4 = 5.2 rounds to 5 at scale 1, and 10.4 to 10
            // at scale 2.
            const Coverage gap = dilate(c, int(std::lround(kKnockoutGap * kSuper * scale)));
            for (std::size_t i = 0; i < all.v.size(); ++i)
                all.v[i] *= 1.0f - gap.v[i];
        }
        for (std::size_t i = 0; i < all.v.size(); ++i)
            all.v[i] = std::max(all.v[i], c.v[i]);
    }
    return downsample(all, kSuper);
}

Coverage IconPainter::caption(std::string_view text, int scale) {
    const int size = kButtonSize * scale;
    // A blank grid of full size, so paint() can lay it like any other.
    if (text.empty()) return Coverage(size, size);
    const QString str = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Laid out at the button's own size, so a larger picture breaks its caption the same way.
    const CaptionLayout layout = layoutCaption(fontFile_, str);
    const QRawFont font = captionFont(fontFile_, layout.pixelSize * scale);
    const int lineHeight = int(std::lround(layout.pixelSize * 1.12));
    const int blockHeight = lineHeight * int(layout.lines.size());
    // Centres the block in the 28-pixel area, in button pixels. At size 10 a line is 11 high, so
    // one line starts at 45 + 17 / 2 = 53 and two at 45 + 6 / 2 = 48.
    const int top = kCaptionTop + (kCaptionBottom - kCaptionTop - blockHeight) / 2;

    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const QString& line = layout.lines[i];
        QGlyphRun run;
        run.setRawFont(font);
        const QList<quint32> glyphs = font.glyphIndexesForString(line);
        const QList<QPointF> advances =
            font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
        QList<QPointF> positions;
        QPointF pen;
        // Each glyph sits at the sum of the advances before it; after the loop pen.x() is the line
        // width, used for centring.
        for (const QPointF& a : advances) {
            positions.append(pen);
            pen += a;
        }
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        // Whole-pixel origins keep the hinted stems sharp.
        const double x = std::round((size - pen.x()) / 2.0);
        // Only the line position is multiplied by `scale`; the ascent comes from a font already
        // loaded at the scaled size.
        const double baseline = (top + int(i) * lineHeight) * scale + std::round(font.ascent());
        p.drawGlyphRun(QPointF(x, baseline), run);
    }
    p.end();
    return alphaOf(img);
}

QImage IconPainter::paint(const Icon& icon, bool lit, int scale) {
    const Coverage sym = symbol(icon, scale);
    const Coverage text = caption(icon.captionFor(lit), scale);
    Canvas canvas(scale);
    if (!lit) {
        canvas.lay(sym, kUnlitSymbol);
        canvas.lay(text, kUnlitCaption);
        return canvas.toImage();
    }
    // Glows go down first so the sharp shapes cover them. Sigma grows with `scale` to keep the
    // same spread in button pixels.
    canvas.lay(blur(sym, 2.3 * scale), kGlow, 1.7f);
    canvas.lay(blur(text, 1.2 * scale), kGlow, 0.5f);
    canvas.lay(sym, kLitSymbol);
    canvas.lay(text, kLitCaption);
    // Laid last, so it covers any glow that reaches the edge.
    canvas.lay(frameCoverage(scale), kFrame);
    return canvas.toImage();
}

QImage blankPicture() {
    QImage img(kButtonSize, kButtonSize, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

QImage buttonMask(int scale) {
    const Coverage face = faceCoverage(16, scale);
    // This format is not premultiplied, so edge pixels keep full white and carry their partial
    // coverage in alpha alone.
    QImage img(face.width, face.height, QImage::Format_ARGB32);
    for (int y = 0; y < face.height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < face.width; ++x)
            line[x] = qRgba(255, 255, 255, int(std::lround(face.at(x, y) * 255.0f)));
    }
    return img;
}

}  // namespace artwork
