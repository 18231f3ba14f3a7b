#pragma once

#include <functional>

#include <QString>

class QApplication;

// Activates the named style the program carries (a style sheet over Fusion with a dark palette).
// A style that cannot be found is reported through `report` and the plain look stays.
bool ActivateStyle(QApplication& application, const QString& name,
                   const std::function<void(const QString& message)>& report);
