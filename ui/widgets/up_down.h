#pragma once

#include <QWidget>

class QToolButton;

// A vertical pair of arrow buttons that steps a position between two bounds; it shows no number.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    // Keeps the position within the new bounds.
    void setRange(int minimum, int maximum);
    void setMaximum(int maximum) { setRange(minimum_, maximum); }
    // What assistive tools call the two buttons.
    void setButtonNames(const QString& up, const QString& down);
    // Moves without signalling, as a refresh does.
    void setPosition(int position);

  signals:
    // The user moved the position.
    void positionChanged(int position);

  private:
    void step(int delta);

    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 0;
    int position_ = 0;
};
