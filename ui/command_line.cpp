#include "command_line.h"

namespace {

const QString kUsage = QStringLiteral(
    "Usage: corvane-configurator [FILE.vnk]\n"
    "Edits the configuration of a Varnok Corvane switch and power-distribution system.\n"
    "\n"
    "  FILE.vnk     the configuration to open\n"
    "  --help       show this text\n"
    "  --version    show the version\n");

// Qt's own options that take a value.
const QStringList kQtOptionsWithValue = {
    QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
    QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
    QStringLiteral("-qmljsdebugger"),   QStringLiteral("-style"),
    QStringLiteral("-stylesheet"),      QStringLiteral("-display"),
    QStringLiteral("-geometry"),        QStringLiteral("-title"),
    QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
    QStringLiteral("-qwindowtitle"),    QStringLiteral("-name")};

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments, const QString& version) {
    CommandLine line;
    bool onlyFiles = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!onlyFiles &&
            (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            return {CommandLine::Action::Help, {}, kUsage};
        }
        if (!onlyFiles && argument == QLatin1String("--version")) {
            return {CommandLine::Action::Version,
                    {},
                    QStringLiteral("corvane-configurator %1\n").arg(version)};
        }
        if (!onlyFiles && argument == QLatin1String("--")) {
            onlyFiles = true;
            continue;
        }
        if (!onlyFiles && kQtOptionsWithValue.contains(argument)) {
            ++i;
            continue;
        }
        if (!onlyFiles && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            if (argument.startsWith(QLatin1String("--"))) {
                return {CommandLine::Action::Error,
                        {},
                        QStringLiteral("corvane-configurator: unknown option %1\n%2")
                            .arg(argument, kUsage)};
            }
            continue;  // one of Qt's switches such as -reverse
        }
        if (!line.file.isEmpty()) {
            return {CommandLine::Action::Error,
                    {},
                    QStringLiteral("corvane-configurator: one file at a time\n%1").arg(kUsage)};
        }
        line.file = argument;
    }
    return line;
}
