#include "wheel_first.h"

#include <QChildEvent>
#include <QWheelEvent>
#include <QWidget>

WheelFirst::WheelFirst(QWidget* area, Handler handler)
    : QObject(area), handler_(std::move(handler)) {
    Watch(area);
}

void WheelFirst::Watch(QObject* object) {
    if (!object->isWidgetType()) return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        Watch(child);
}

bool WheelFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        Watch(static_cast<QChildEvent*>(event)->child());
    } else if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (handler_(wheel->angleDelta().y(), wheel->globalPosition().toPoint())) return true;
    }
    return QObject::eventFilter(watched, event);
}
