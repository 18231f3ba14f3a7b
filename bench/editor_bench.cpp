// W4: rendering the icon editor's selection; W5: the window built and shown. Offscreen.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>

#include "custom_icons_page.h"
#include "dialogs.h"
#include "tform1.h"
#include "visual_style.h"

namespace {

// The benchmarks ask no questions; the picture dialog chooses `picture`.
class NoDialogs : public Dialogs {
  public:
    QString picture;

    bool confirm(const QString&, const QString&) override { return true; }
    void inform(const QString&, const QString& = QString()) override {}
    std::optional<QString> openFile(const QString&) override { return std::nullopt; }
    std::optional<QString> openPicture(const QString&) override { return picture; }
    std::optional<QString> saveSheet(const QString&, const QString&) override {
        return std::nullopt;
    }
    bool print(int, const std::function<void(QPainter&, const QRectF&, int)>&) override {
        return false;
    }
    std::optional<QString> saveFile(const QString&, const QString&) override {
        return std::nullopt;
    }
};

// A photo-like picture: gradients with a pattern of edges; made once per size.
QImage Picture(int width, int height) {
    QImage picture(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<uchar>(x * 255 / width);
            row[3 * x + 1] = static_cast<uchar>(y * 255 / height);
            row[3 * x + 2] = static_cast<uchar>(((x / 97) ^ (y / 61)) & 1 ? 200 : 40);
        }
    }
    return picture;
}

// The picture as a file the icon editor reads; written once per size.
QString PictureFile(int width, int height) {
    const QString path =
        QDir::temp().filePath(QStringLiteral("vnk-bench-%1x%2.bmp").arg(width).arg(height));
    if (!QFileInfo::exists(path)) Picture(width, height).save(path);
    return path;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A drag over the preview, as the user makes it: every mouse move renders the selection.
void BM_UpdateIconPreview(benchmark::State& state) {
    NoDialogs dialogs;
    dialogs.picture = state.range(0) == 6000 ? PictureFile(6000, 4000) : PictureFile(600, 400);
    TForm1 window(dialogs);
    window.findChild<QAbstractButton*>(QStringLiteral("btnLoadNewImage"))->click();
    window.findChild<QCheckBox*>(QStringLiteral("cbAutoGenOffImage"))->click();
    auto* page = window.findChild<CustomIconsPage*>();
    auto* zoomIn = window.findChild<QAbstractButton*>(QStringLiteral("btnZoomIn"));
    while (page->selectionSize() > state.range(1))
        zoomIn->click();
    auto* preview = window.findChild<QWidget*>(QStringLiteral("PaintBox1"));
    SendMouse(preview, QEvent::MouseButtonPress, QPoint(40, 40));
    int step = 0;
    for (auto _ : state) {
        SendMouse(preview, QEvent::MouseMove, QPoint(40 + step % 80, 40 + (step * 7) % 80));
        ++step;
    }
    SendMouse(preview, QEvent::MouseButtonRelease, QPoint(40, 40));
}
BENCHMARK(BM_UpdateIconPreview)
    ->Args({6000, 25})
    ->Args({6000, 163})
    ->Args({600, 163})
    ->Unit(benchmark::kMicrosecond);

void BM_WindowConstructedAndShown(benchmark::State& state) {
    NoDialogs dialogs;
    for (auto _ : state) {
        TForm1 window(dialogs);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_WindowConstructedAndShown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ActivateStyle(application, QStringLiteral("CarbonMod"), [](const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
