#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the editor. Read before the window system is touched, so that
// --help and --version work without a display.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString file;     // a configuration to open at start, or empty
    QString message;  // the text to print for Help, Version and Error
};

// `arguments` without the program's name; Qt's own options (-platform, -style …) are passed over.
CommandLine ReadCommandLine(const QStringList& arguments, const QString& version);
