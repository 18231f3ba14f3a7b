// The editor's window as the unsaved-work test kills it: it opens the file it is given, makes a
// change through a named control as a user would, says "changed" on its output, and runs until
// it is killed. Its settings go to the folder it is given, never to the user's.
#include <cstdio>

#include <QApplication>
#include <QSettings>
#include <QTest>

#include "configuration_document.h"
#include "scripted_dialogs.h"
#include "tform1.h"
#include "unsaved_work_slot.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: unsaved_work_child FILE SETTINGS-FOLDER\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromLocal8Bit(argv[2]));
    ScriptedDialogs dialogs;
    TForm1 window(dialogs);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 3;
    window.keepUnsavedWork(UnsavedWorkFolder());
    if (!window.openFile(QString::fromLocal8Bit(argv[1]))) return 4;
    auto* raise = window.findChild<QWidget*>(QStringLiteral("btnIncreaseCurrentLimit"));
    if (!raise) return 5;
    QTest::mouseClick(raise, Qt::LeftButton, {}, raise->rect().center());
    if (!window.document().isModified() || dialogs.unexpected != 0) return 6;
    std::puts("changed");
    std::fflush(stdout);
    return QApplication::exec();
}
