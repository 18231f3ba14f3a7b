#pragma once

#include <QAbstractButton>
#include <QImage>

// A key that is held, not clicked: `pressed` when the mouse button, a finger or Space or Enter
// goes down on it, `released` when that same one comes up, so that a hold lasts as long as the
// user's. Auto-repeated keys are no new presses; losing the focus or being hidden lets go of a
// hold the release of which would go elsewhere. It draws a face picture, darker while held and
// with a bright rim while lit. Assistive tools press it with a short hold.
class HoldKey : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(bool lit READ isLit)
  public:
    explicit HoldKey(QWidget* parent = nullptr);

    // The picture drawn, scaled to the key.
    void setFace(const QImage& face);
    bool isLit() const { return lit_; }
    void setLit(bool lit);
    // Drawn held (down); the user's own hold is kept apart from what is drawn.
    void setHeld(bool held) { setDown(held); }
    bool isHolding() const { return holding_ != Holding::None; }

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Neither a click nor an assistive tool's press turns it on or off: it shows what it is told.
    void nextCheckState() override {}
    QSize sizeHint() const override { return size(); }

  private:
    enum class Holding { None, Mouse, Touch, Key };
    void Hold(Holding by, int key = 0);
    void LetGo();

    QImage face_;
    bool lit_ = false;
    Holding holding_ = Holding::None;
    int holdingKey_ = 0;
};
