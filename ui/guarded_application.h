#pragma once

#include <functional>

#include <QApplication>

// An application whose event handlers may throw: the exception's message is shown and the
// program goes on.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an exception's message; a message box unless a test says otherwise.
    std::function<void(const QString& message)> showException;
};
