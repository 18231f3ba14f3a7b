#pragma once

#include <QTimer>
#include <QWidget>

// A help balloon: a title and a few lines of text in a rounded box whose tail points at the
// control it explains. It closes by itself after its display time, unless the pointer is on it
// or the keyboard's focus on its control, so it can be read at any pace; then it closes once let
// go. Escape or a click closes it sooner.
class BalloonHint : public QWidget {
    Q_OBJECT
  public:
    explicit BalloonHint(QWidget* parent = nullptr);

    void setTitle(const QString& title) { title_ = title; }
    QString title() const { return title_; }
    // Lines end with CR LF.
    void setDescription(const QString& description) { description_ = description; }
    QString description() const { return description_; }
    void setHideAfter(int milliseconds) { hideAfter_ = milliseconds; }
    int hideAfter() const { return hideAfter_; }
    void setDelay(int milliseconds) { delay_ = milliseconds; }
    int delay() const { return delay_; }

    // Shows the balloon pointing at `control`; the display time starts now.
    void showHint(QWidget* control);
    void hideHint();
    // How long the balloon still stays, or -1 when it is not showing.
    int remainingTime() const;
    // The control the balloon points at.
    QWidget* anchor() const { return anchor_; }

    // How often a balloon past its time looks whether it is still held.
    static constexpr int kHeldCheckMs = 100;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QStringList Lines() const;
    bool Held() const;
    void TimeUp();

    QString title_;
    QString description_;
    int hideAfter_ = 0;
    int delay_ = 0;
    QWidget* anchor_ = nullptr;
    QTimer closer_;
};
