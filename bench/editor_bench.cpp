// W4: rendering the icon editor's selection; W5: the window built and shown. Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>

#include "dialogs.h"
#include "tform1.h"
#include "visual_style.h"

namespace {

// The benchmarks ask no questions.
class NoDialogs : public Dialogs {
  public:
    bool confirm(const QString&, const QString&) override { return true; }
    void inform(const QString&) override {}
    std::optional<QString> openFile(const QString&) override { return std::nullopt; }
    std::optional<QString> openPicture(const QString&) override { return std::nullopt; }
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

void BM_UpdateIconPreview(benchmark::State& state) {
    static const QImage large = Picture(6000, 4000);
    static const QImage small = Picture(600, 400);
    NoDialogs dialogs;
    TForm1 window(dialogs);
    window.previewPicture = state.range(0) == 6000 ? large : small;
    window.previewLoaded = true;
    window.findChild<QCheckBox*>(QStringLiteral("cbAutoGenOffImage"))->setChecked(true);
    window.selectionSize = static_cast<int>(state.range(1));
    int step = 0;
    for (auto _ : state) {
        // A drag: the centre moves on every render.
        window.selectionCentreX = 40 + step % 80;
        window.selectionCentreY = 40 + (step * 7) % 80;
        window.UpdateIconPreview();
        ++step;
    }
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
