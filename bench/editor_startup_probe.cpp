// Measures the editor as a user starts it: the time from the process start until the window is
// shown, and (run under /usr/bin/time -v) the memory with a configuration of 60 custom icons.
//
//   editor_startup_probe --write FILE   writes the 60-icon configuration to FILE
//   editor_startup_probe [--load FILE]  starts the window, prints the time, loads FILE, exits
#include <QApplication>

#include <cstdio>
#include <string>

#include "configuration_document.h"
#include "configuration_io.h"
#include "font_faces.h"
#include "guarded_application.h"
#include "process_clock.h"
#include "qt_dialogs.h"
#include "tform1.h"
#include "visual_style.h"
#include "window_resources.h"
#include "window_shown.h"
#include "workloads.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "--write") {
        const vnk::SystemConfiguration configuration =
            vnk::workload::ConfigurationWithIcons(vnk::workload::RealisticCustomIcons());
        return vnk::SaveToFile(configuration, argv[2]).code;
    }
    // The same start as the editor's main().
    UseLargePagesForTheHeap();
    GuardedApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Varnok"));
    QApplication::setApplicationName(QStringLiteral("Corvane Configurator"));
    QApplication::setDesktopFileName(QStringLiteral("corvane-configurator"));
    RegisterFontFaces();
    ActivateStyle(application, QStringLiteral("CarbonMod"), [](const QString&) {});
    QtDialogs dialogs;
    TForm1 window(dialogs);
    dialogs.setParent(&window);
    window.show();
    vnk::bench::WhenWindowShown(window, [&] {
        std::printf("window shown after %.1f ms, %.1f ms of processor time\n",
                    vnk::bench::MillisecondsSinceStart(), vnk::bench::CpuMilliseconds());
        if (mode == "--load") {
            const vnk::FileResult result = window.document().load(QString::fromLocal8Bit(argv[2]));
            if (!result.ok()) std::printf("load failed: %s\n", result.reason.c_str());
            std::printf("loaded %d custom icons\n",
                        window.document().configuration().buttonPadSettings.icons.CustomCount());
        }
        QApplication::quit();
    });
    return QApplication::exec();
}
