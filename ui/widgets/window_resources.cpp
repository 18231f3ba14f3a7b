#include "window_resources.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

void LoadWindowResources() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)loaded;
}

QPixmap WindowPicture(const QString& path, double dpr) {
    if (dpr <= 1.0) return QPixmap(path);
    const QString twin = QString(path).insert(path.lastIndexOf(QLatin1Char('.')), "@2x");
    const QString key = QStringLiteral("%1@%2").arg(path).arg(dpr);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    QImage large(twin);
    if (large.isNull()) return QPixmap(path);
    if (dpr != 2.0) {
        const QSize logical = large.size() / 2;
        large = large.scaled(QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    picture = QPixmap::fromImage(std::move(large));
    picture.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, picture);
    return picture;
}

namespace {

// Sets the picture at the label's first show event, and again when the label's window is moved
// to a screen of another pixel ratio.
class PictureOnShow : public QObject {
  public:
    PictureOnShow(QLabel* label, const QString& path) : QObject(label), path_(path) {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* label = static_cast<QLabel*>(watched);
        const bool shownFirst = event->type() == QEvent::Show && label->pixmap().isNull();
        if (shownFirst || event->type() == QEvent::ScreenChangeInternal) Show(label);
        return false;
    }

    void Show(QLabel* label) {
        const double dpr = label->devicePixelRatio();
        if (!label->pixmap().isNull() && label->pixmap().devicePixelRatio() == dpr) return;
        label->setPixmap(WindowPicture(path_, dpr));
    }

  private:
    QString path_;
};

}  // namespace

void SetPictureWhenShown(QLabel* label, const QString& path) {
    auto* picture = new PictureOnShow(label, path);
    if (label->isVisible()) picture->Show(label);
}

void UseLargePagesForTheHeap() {
    constexpr std::size_t kLargePage = std::size_t(2) << 20;
    constexpr int kReserve = 64 << 20;
    // Pictures come from the heap instead of mappings of their own, the heap grows 64 MB at a
    // time (address space only, until touched), and is never shrunk.
    if (!mallopt(M_MMAP_THRESHOLD, kReserve) || !mallopt(M_TRIM_THRESHOLD, 4 * kReserve) ||
        !mallopt(M_TOP_PAD, kReserve))
        return;
    // Growing the heap once makes the reserve; the advice then covers it.
    void* first = std::malloc(kLargePage);
    if (first == nullptr) return;
    const auto from =
        (reinterpret_cast<std::uintptr_t>(first) + kLargePage - 1) & ~(kLargePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(::sbrk(0)) & ~(kLargePage - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(first);
}
