#include "fixed_size_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates kSized = Qt::WindowMaximized | Qt::WindowFullScreen;

class FixedSizeGuard : public QObject {
  public:
    FixedSizeGuard(QWidget* window, QSize size) : QObject(window), window_(window), size_(size) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            // The native window exists from the first show on.
            if (event->type() == QEvent::Show && !watching_ && window_->windowHandle())
                Watch(window_->windowHandle());
            return false;
        }
        auto* handle = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::WindowStateChange && event->spontaneous()) {
            // What the window system reports it has applied.
            if (handle->windowStates() & kSized) {
                leaving_ = true;
                handle->requestUpdate();
            } else if (released_) {
                released_ = false;
                window_->setFixedSize(size_);
            }
        } else if (event->type() == QEvent::UpdateRequest && leaving_) {
            // Asked only after this update has been drawn: that commits the granted state, and a
            // compositor ignores a request to leave a state it has not seen committed yet.
            leaving_ = false;
            QMetaObject::invokeMethod(
                this, [handle] { handle->setWindowStates(handle->windowStates() & ~kSized); },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void Watch(QWindow* handle) {
        watching_ = true;
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
        handle->installEventFilter(this);
        // Emitted as the request goes out, before the compositor can answer it.
        connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (!(state & kSized) || released_) return;
            released_ = true;
            window_->setMinimumSize(0, 0);
            window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        });
    }

    QWidget* window_;
    QSize size_;
    bool watching_ = false;
    bool released_ = false;
    bool leaving_ = false;
};

}  // namespace

void KeepWindowAtFixedSize(QWidget* window, QSize size) {
    // Qt's Wayland platform counts a window whose compositor answers a frame late (after 100 ms)
    // as hidden, and a window that is hidden when it takes the size the compositor configures does
    // not tell the compositor its new geometry: a maximize granted then ends the program with a
    // protocol error. A compositor on a busy machine is often that late, so here only a window
    // left unanswered for a minute counts as hidden. Read as each native window is made, before
    // this one's first show.
    static const bool patient = [] {
        if (!qEnvironmentVariableIsSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"))
            qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "60000");
        return true;
    }();
    (void)patient;
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setFixedSize(size);
    new FixedSizeGuard(window, size);
}
