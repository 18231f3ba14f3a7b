#pragma once

#include <functional>

#include <QWidget>

// A surface that paints nothing of its own: its owner draws on it and hears its mouse.
class PaintBox : public QWidget {
    Q_OBJECT
  public:
    explicit PaintBox(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    // Keys pressed while it has the focus; true when the owner used the key.
    std::function<bool(const QKeyEvent&)> onKey;

  signals:
    void mouseDown(const QPoint& position);
    void mouseMove(const QPoint& position);
    void mouseUp();
    void mouseLeave();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
