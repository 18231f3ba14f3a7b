// The window on a screen denser than its layout (CTest sets QT_SCALE_FACTOR: 2, 1.5, 1.25): every
// picture is drawn from artwork made for the density, not the 1x artwork blown up. A screenshot
// of each picture is held against the 1x artwork scaled to the same pixels, as the window showed
// it before: edges must be markedly sharper, and finer than the 1x pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "button_face.h"
#include "icon_image.h"
#include "selection.h"
#include "setting_names.h"
#include "window_fixture.h"

namespace {

// Brightness of each pixel as it shows over black.
std::vector<double> Luma(const QImage& image, int& w, int& h) {
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    w = premultiplied.width();
    h = premultiplied.height();
    std::vector<double> luma(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = premultiplied.pixel(x, y);
            luma[std::size_t(y) * w + x] = 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
        }
    return luma;
}

// Edge sharpness: the mean squared difference between neighbouring pixels. An edge blurred over
// twice the pixels has about half of it.
double EdgeEnergy(const QImage& image) {
    int w = 0, h = 0;
    const std::vector<double> luma = Luma(image, w, h);
    double sum = 0;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            const double here = luma[std::size_t(y) * w + x];
            const double right = luma[std::size_t(y) * w + x + 1] - here;
            const double below = luma[std::size_t(y + 1) * w + x] - here;
            sum += right * right + below * below;
        }
    return sum / (double(w - 1) * (h - 1));
}

// The share of the image's squares of one 1x pixel (at a whole pixel ratio) that are not one flat
// colour: none in a 1x picture drawn with its pixels repeated, sharp-edged but blocky.
double FineDetail(const QImage& image, int ratio) {
    int w = 0, h = 0;
    const std::vector<double> luma = Luma(image, w, h);
    int squares = 0, detailed = 0;
    for (int y = 0; y + ratio <= h; y += ratio)
        for (int x = 0; x + ratio <= w; x += ratio) {
            double low = 255, high = 0;
            for (int dy = 0; dy < ratio; ++dy)
                for (int dx = 0; dx < ratio; ++dx) {
                    low = std::min(low, luma[std::size_t(y + dy) * w + x + dx]);
                    high = std::max(high, luma[std::size_t(y + dy) * w + x + dx]);
                }
            ++squares;
            if (high - low > 3) ++detailed;
        }
    return squares == 0 ? 0 : double(detailed) / squares;
}

// A 1x picture and where the widget shows it, in 1x pixels.
struct OneX {
    QImage picture;
    QRect place;
};

// The widget's screenshot as it was with the 1x picture scaled to the screen's pixels.
QImage Scaled(const OneX& oneX, QSize canvas, double dpr, Qt::TransformationMode mode) {
    QImage out(canvas, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    const QRectF target(QPointF(oneX.place.topLeft()) * dpr, QSizeF(oneX.place.size()) * dpr);
    painter.drawImage(target.topLeft(),
                      oneX.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                          .scaled(target.size().toSize(), Qt::IgnoreAspectRatio, mode));
    return out;
}

class HighDensity : public WindowTest {};

TEST_F(HighDensity, PicturesAreSharperThanTheirOneXArtworkScaled) {
    const double dpr = qApp->devicePixelRatio();
    ASSERT_GT(dpr, 1.0) << "run with QT_SCALE_FACTOR above 1";
    // A built-in icon on button 1, which is selected and so lit.
    Click("libraryTile5");
    ASSERT_EQ(Config().buttonPadSettings.buttonPages[0][0].icon, 5);

    const vnk::IconSet& icons = Config().buttonPadSettings.icons;
    const auto centred = [this](const char* name, const char* file) {
        QWidget* button = Find(name);
        const QImage picture(QStringLiteral(":/ui/%1.png").arg(QLatin1String(file)));
        const QPoint corner((button->width() - picture.width()) / 2,
                            (button->height() - picture.height()) / 2);
        return OneX{picture, QRect(corner, picture.size())};
    };
    const auto filling = [this](const char* name, const QImage& picture) {
        return OneX{picture, Find(name)->rect()};
    };
    const struct {
        const char* tab;
        const char* widget;
        std::function<OneX()> oneX;
    } cases[] = {
        {"tabSheetOptions", "btnMoreSwitchers",
         [&] { return centred("btnMoreSwitchers", "plus"); }},
        {"tabSheetOptions", "btnBoatCurrent",
         [&] { return centred("btnBoatCurrent", "vehicle_boat"); }},
        {"tabSheetOptions", "imgOptionsBackground",
         [&] { return filling("imgOptionsBackground", QImage(":/ui/background_options.png")); }},
        {"tabSheetHighCurrent", "imgOutput1",
         [&] {
             // The tile as the page composed it in 1x pixels: the selected high-current key and
             // its caption.
             QImage tile(50, 50, QImage::Format_ARGB32);
             tile.fill(QColor(64, 64, 64));
             QPainter painter(&tile);
             painter.setRenderHint(QPainter::TextAntialiasing);
             QFont font(QStringLiteral("Arial"));
             font.setPointSize(10);
             font.setStyleStrategy(QFont::PreferAntialias);
             painter.setFont(font);
             painter.drawImage(0, 0, QImage(":/ui/tile_high_selected.png"));
             painter.setPen(QColor(255, 0, 0));
             painter.drawText(
                 QRect(0, 0, 50, 50), Qt::AlignCenter | Qt::TextSingleLine,
                 QString::fromStdString(vnk::OutputName(vnk::editor::OutputAtSlot(0, 0))));
             painter.end();
             return filling("imgOutput1", tile);
         }},
        {"tabSheet15BtnCtrlr", "imgKeypad",
         [&] { return filling("imgKeypad", QImage(":/ui/keypad.png")); }},
        {"tabSheet15BtnCtrlr", "imgBtn1",
         [&] {
             QImage face;
             vnk::sheet::ComposeButtonFace(
                 face, *icons.Picture(5, true),
                 QImage(":/ui/button_mask.png").convertToFormat(QImage::Format_ARGB32));
             return filling("imgBtn1", face);
         }},
        {"tabSheet15BtnCtrlr", "libraryTile5",
         [&] { return filling("libraryTile5", ToImage(*icons.Picture(5, true))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        ShowTab(c.tab);
        QWidget* widget = Find(c.widget);
        ASSERT_NE(widget, nullptr);
        const QImage shown =
            widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(shown.size(), widget->size() * dpr) << "a screenshot in device pixels";
        const OneX oneX = c.oneX();
        const QImage blurred = Scaled(oneX, shown.size(), dpr, Qt::SmoothTransformation);
        const double sharp = EdgeEnergy(shown), blown = EdgeEnergy(blurred);
        // How much the 1x picture was enlarged. Where it already has a pixel for every one on
        // the screen (the pad's faces at 1.5) nothing can be sharper; the more it was enlarged,
        // the more the edges must gain.
        const double enlarged = oneX.place.width() * dpr / oneX.picture.width();
        const double gain = enlarged <= 1.01 ? 0.9 : enlarged < 1.4 ? 1.1 : 1.3;
        std::printf("%-22s at %.2f: edge energy %7.1f, 1x scaled %7.1f: x%.2f\n", c.widget, dpr,
                    sharp, blown, sharp / blown);
        EXPECT_GT(sharp, gain * blown) << "enlarged " << enlarged << " times";
        // Doubled pixels are sharp but blocky: the screen must have detail finer than them.
        const int ratio = int(std::lround(enlarged));
        if (ratio >= 2 && std::abs(enlarged - ratio) < 1e-9) {
            const QImage blocky = Scaled(oneX, shown.size(), dpr, Qt::FastTransformation);
            EXPECT_EQ(FineDetail(blocky, ratio), 0.0);
            EXPECT_GT(FineDetail(shown, ratio), 0.02) << "the 1x pixels repeated";
        }
    }
}

}  // namespace
