#include <cstdio>
#include <exception>

#include <QIcon>
#include <QLocale>
#include <QMessageBox>

#include "command_line.h"
#include "fixed_size_window.h"
#include "font_faces.h"
#include "guarded_application.h"
#include "qt_dialogs.h"
#include "tform1.h"
#include "unsaved_work_slot.h"
#include "visual_style.h"
#include "window_resources.h"

int main(int argc, char** argv) {
    // --help and --version are answered before anything needs a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = ReadCommandLine(arguments, QStringLiteral(VNK_VERSION));
    if (line.action != CommandLine::Action::Run) {
        const bool error = line.action == CommandLine::Action::Error;
        std::fputs(line.message.toLocal8Bit().constData(), error ? stderr : stdout);
        return error ? 2 : 0;
    }

    UseLargePagesForTheHeap();
    CountLateFramesAsShown();
    GuardedApplication application(argc, argv);
    try {
        QApplication::setOrganizationName(QStringLiteral("Varnok"));
        QApplication::setApplicationName(QStringLiteral("Corvane Configurator"));
        QApplication::setApplicationVersion(QStringLiteral(VNK_VERSION));
        QApplication::setDesktopFileName(QStringLiteral("corvane-configurator"));
        // The icon the package installs into the theme; without it the window manager's own.
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("corvane-configurator")));
        RegisterFontFaces();
        ActivateStyle(application, QStringLiteral("CarbonMod"), [](const QString& message) {
            QMessageBox::critical(nullptr, QApplication::applicationName(), message);
        });
        QtDialogs dialogs;
        TForm1 window(dialogs);
        dialogs.setParent(&window);
        window.useLocale(QLocale::system().name());
        window.show();
        window.keepUnsavedWork(UnsavedWorkFolder());
        if (!line.file.isEmpty()) window.openFile(line.file);
        QApplication::exec();
    } catch (const std::exception& error) {
        application.showException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        application.showException(QString());
    }
    return 0;
}
