// The window on a real Wayland compositor: tests/wayland/under_weston.sh starts a headless Weston
// and runs these on Qt's Wayland platform (named by -platform, which wins over the tests' offscreen
// default).
#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <QWindow>

#include "window_fixture.h"

namespace {

const QSize kWindowSize(620, 356);

// How long a test waits for what the compositor does. Every wait ends as soon as its condition
// holds: this bounds only a failure, so it is generous for a machine busy with other work.
constexpr int kPatienceMs = 60000;

// Qt's Wayland platform counts a window as not exposed while the compositor's answer to its
// last frame is late (100 ms), so on a busy machine exposure comes and goes; a shown window is
// one that is exposed again once the compositor has caught up.
bool ExposedSoon(QWindow* handle) {
    return QTest::qWaitFor([handle] { return handle->isExposed(); }, kPatienceMs);
}

class WaylandWindow : public WindowTest {};

TEST_F(WaylandWindow, RunsOnWaylandAtAFixedSizeWithoutAMaximizeButton) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(ExposedSoon(handle));
    EXPECT_EQ(window->size(), kWindowSize);
    // Equal minimum and maximum are what tells a compositor the window cannot be resized.
    EXPECT_EQ(handle->minimumSize(), kWindowSize);
    EXPECT_EQ(handle->maximumSize(), kWindowSize);
    EXPECT_FALSE(handle->flags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(handle->flags() & Qt::WindowFullscreenButtonHint);
    EXPECT_TRUE(handle->flags() & Qt::WindowCloseButtonHint);
}

// Counts the states the compositor reports it has applied.
class GrantedStates : public QObject {
  public:
    explicit GrantedStates(QWindow* window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous())
            reported << static_cast<QWindow*>(watched)->windowStates();
        return false;
    }
    QList<Qt::WindowStates> reported;
};

// Qt's own title bar, which Weston leaves the window to draw, offers maximize whatever the
// window's hints say; its button and a full screen request reach the window as these calls.
TEST_F(WaylandWindow, AGrantedMaximizeOrFullScreenEndsNothingAndTheSizeComesBack) {
    Click("btnMoreSwitchers");
    ASSERT_TRUE(Modified());
    const int modules = Config().systemSettings.twoModules;
    QWindow* handle = window->windowHandle();
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximize" : "full screen");
        GrantedStates granted(handle);
        handle->setWindowStates(handle->windowStates() ^ state);
        // The window keeps drawing meanwhile, as it does while someone works in it; a compositor
        // that ends the connection at a drawing ends this program here.
        const bool settled = QTest::qWaitFor(
            [&] {
                window->update();
                return granted.reported.size() >= 2 && granted.reported.first() & state &&
                       !(handle->windowStates() & state) && window->size() == kWindowSize &&
                       handle->maximumSize() == kWindowSize;
            },
            kPatienceMs);
        ASSERT_TRUE(settled) << granted.reported.size() << " states reported";
        EXPECT_TRUE(ExposedSoon(handle));
        EXPECT_EQ(handle->minimumSize(), kWindowSize);
        EXPECT_TRUE(Modified());
        EXPECT_EQ(Config().systemSettings.twoModules, modules);
    }
}

}  // namespace
