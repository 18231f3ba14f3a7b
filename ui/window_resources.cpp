#include "window_resources.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QEvent>
#include <QLabel>
#include <QPixmap>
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

namespace {

// Sets the picture at the label's first show event, then goes.
class PictureOnShow : public QObject {
  public:
    PictureOnShow(QLabel* label, const QString& path) : QObject(label), path_(path) {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            static_cast<QLabel*>(watched)->setPixmap(QPixmap(path_));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    QString path_;
};

}  // namespace

void SetPictureWhenShown(QLabel* label, const QString& path) {
    if (label->isVisible()) {
        label->setPixmap(QPixmap(path));
    } else {
        new PictureOnShow(label, path);
    }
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
