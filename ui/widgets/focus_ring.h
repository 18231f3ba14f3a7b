#pragma once

#include <QPointer>
#include <QWidget>

class QTabBar;

// The one focus mark of a window: a white ring between two dark rims around the control with
// the keyboard focus, which shows on the black, grey and red of the window alike. It is drawn
// outside the control, so that pictures and text keep their places. Focus given by a mouse
// click shows no ring until a key is pressed.
class FocusRing : public QWidget {
    Q_OBJECT
  public:
    explicit FocusRing(QWidget* window);

    // The control the ring is around; null when none shows it.
    QWidget* target() const { return isVisible() ? target_.data() : nullptr; }

    static constexpr int kWidth = 4;  // rim, two of ring, rim; in pixels outside the control
    static const QColor kRingColour;
    static const QColor kRimColour;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Follow(QWidget* target);
    void Place();
    bool InWindow(const QWidget* widget) const;

    QWidget* window_;
    QPointer<QWidget> target_;
    QPointer<QTabBar> tabBar_;
    bool keyboard_ = false;
};
