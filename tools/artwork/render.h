// Turns icon definitions into the 75 x 75 button pictures.
#pragma once

#include "icon_table.h"

#include <QImage>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QSvgRenderer;

namespace artwork {

constexpr int kButtonSize = 75;
// Radius of the rounded button face. 14 (not 15) keeps rows 14..60 fully opaque in the mask.
constexpr double kCornerRadius = 14.0;

// Coverage values 0..1 for one channel; composited in floats so the output is exact and
// reproducible instead of depending on painter antialiasing heuristics.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<float> v;

    Coverage() = default;
    Coverage(int w, int h) : width(w), height(h), v(std::size_t(w) * h, 0.0f) {}
    float& at(int x, int y) { return v[std::size_t(y) * width + x]; }
    float at(int x, int y) const { return v[std::size_t(y) * width + x]; }
};

Coverage alphaOf(const QImage& img);                 // the alpha channel as coverage
Coverage downsample(const Coverage& c, int factor);  // box filter, from supersampled drawing
Coverage blur(const Coverage& c, double sigma);      // Gaussian, for glows

// Loads @mdi/svg files on demand; throws std::runtime_error for a name the package lacks.
class SymbolLibrary {
  public:
    explicit SymbolLibrary(QString svgDir);
    ~SymbolLibrary();
    QSvgRenderer& get(std::string_view name);

  private:
    QString dir_;
    std::map<std::string, std::unique_ptr<QSvgRenderer>, std::less<>> cache_;
};

class IconPainter {
  public:
    IconPainter(SymbolLibrary& library, const QString& fontFile);

    // The 75 x 75 picture, or at `scale` 2 its 150 x 150 twin for screens of twice the density.
    QImage paint(const Icon& icon, bool lit, int scale = 1);

  private:
    Coverage symbol(const Icon& icon, int scale);
    Coverage caption(std::string_view text, int scale);

    SymbolLibrary& library_;
    QString fontFile_;
};

QImage blankPicture();             // all black, no alpha channel
QImage buttonMask(int scale = 1);  // white, alpha = rounded button face

}  // namespace artwork
