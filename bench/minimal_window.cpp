// The yardstick for the editor's start: the least a Qt Widgets program does to show a window of
// the editor's size with one label, started and timed as editor_startup_probe starts and times
// the editor.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

#include "process_clock.h"
#include "window_shown.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(620, 356);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Corvane Configurator"), &window));
    window.show();
    vnk::bench::WhenWindowShown(window, [] {
        std::printf("window shown after %.1f ms, %.1f ms of processor time\n",
                    vnk::bench::MillisecondsSinceStart(), vnk::bench::CpuMilliseconds());
        QApplication::quit();
    });
    return QApplication::exec();
}
