#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace vnk::bench {

// Calls `then` once the window is on screen: after the window system has exposed it and Qt has
// painted and handed over its first picture. On the offscreen platform the exposure comes at
// once; on an X server it comes back from the server, and the first paint is done while it is
// handled, so this counts the paint that a timer started right after show() would miss. Call it
// right after show(), before the event loop runs.
inline void WhenWindowShown(QWidget& window, std::function<void()> then) {
    class Watcher : public QObject {
      public:
        Watcher(QWindow* window, std::function<void()> then)
            : QObject(window), then_(std::move(then)) {
            window->installEventFilter(this);
        }

        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
                watched->removeEventFilter(this);
                // The paint follows the event; the call waits until it is done.
                QTimer::singleShot(0, this, [this] {
                    then_();
                    deleteLater();
                });
            }
            return false;
        }

      private:
        std::function<void()> then_;
    };
    new Watcher(window.windowHandle(), std::move(then));
}

}  // namespace vnk::bench
