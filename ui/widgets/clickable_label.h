#pragma once

#include <QLabel>

// A picture or caption that acts like a button: the tiles, the pad's keys, the "?" labels. It
// takes the focus, a click or Space or Enter sets it off, and screen readers hear a button
// (checked, when it is checkable and chosen) named by its accessible name or its text.
class ClickableLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    bool isCheckable() const { return checkable_; }
    void setCheckable(bool checkable);
    bool isChecked() const { return checked_; }
    // What is shown as chosen; a click does not change it by itself.
    void setChecked(bool checked);
    // What a click does, for the keyboard and for assistive tools.
    void click() { emit clicked(); }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void AnnounceState(bool checkableChanged);

    bool pressed_ = false;
    bool checkable_ = false;
    bool checked_ = false;
};
