#pragma once

#include <functional>

#include <QObject>
#include <QPoint>

class QWidget;

// Gives a handler the wheel over a control and every control inside it, those made later
// included, before any of them sees it: a scroll area or a list inside would otherwise use the
// wheel its own way. The handler returns true when it used the event.
class WheelFirst : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<bool(int delta, const QPoint& globalPosition)>;

    WheelFirst(QWidget* area, Handler handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Watch(QObject* object);

    Handler handler_;
};
