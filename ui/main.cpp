#include <exception>

#include <QMessageBox>

#include "guarded_application.h"
#include "qt_dialogs.h"
#include "tform1.h"
#include "visual_style.h"

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    try {
        QApplication::setApplicationName(QStringLiteral("Corvane Configurator"));
        ActivateStyle(application, QStringLiteral("CarbonMod"), [](const QString& message) {
            QMessageBox::critical(nullptr, QApplication::applicationName(), message);
        });
        QtDialogs dialogs;
        TForm1 window(dialogs);
        dialogs.setParent(&window);
        window.show();
        QApplication::exec();
    } catch (const std::exception& error) {
        application.showException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        application.showException(QString());
    }
    return 0;
}
