// vnk-sheet, run by `vnk sheet`: draws the installer's sheet of a configuration file as PDF, PNG
// or SVG, without a display.
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashSeed>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configuration_io.h"
#include "printable.h"
#include "sheet.h"
#include "standard_output.h"
#include "wiring_option.h"

namespace {

using vnk::tool::Printable;

constexpr const char* kUsage =
    "usage: vnk sheet FILE.vnk OUT.pdf|OUT.png|OUT.svg [--paper a4|letter] [--dpi N]\n"
    "                 [--date YYYY-MM-DD] [--wiring PLAN | --no-wiring]\n"
    "  --paper      A4 (the default) or Letter\n"
    "  --dpi        the PNG's resolution, 36 to 600 (150 when not given)\n"
    "  --date       the date on the sheet (the file's modification date when not given)\n"
    "  --wiring     the wiring plan to draw (FILE.wiring.json beside FILE when not given)\n"
    "  --no-wiring  the sheet without the wiring plan\n";

QtMessageHandler qtHandler = nullptr;

// A headless run has no session folder, and Qt says so; nothing the sheet needs is kept there.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths:"))) return;
    qtHandler(type, context, message);
}

int Usage(const std::string& problem) {
    std::cerr << "vnk: sheet: " << Printable(problem) << '\n' << kUsage;
    return 1;
}

struct Options {
    std::vector<std::string> files;
    vnk::sheet::Paper paper = vnk::sheet::Paper::A4;
    int dpi = vnk::sheet::kDefaultDpi;
    std::optional<QString> date;
    vnk::tool::WiringChoice wiring;
};

// Reads the command line into `options`; returns the problem, or an empty string.
std::string Parse(int argc, char** argv, Options& options) {
    const std::vector<std::string> arguments(argv, argv + argc);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string problem;
        if (options.wiring.take(arguments, i, problem)) {
            if (!problem.empty()) return problem;
            --i;  // take() stepped past the option
            continue;
        }
        std::string argument = arguments[i];
        if (!argument.starts_with("--")) {
            options.files.push_back(argument);
            continue;
        }
        std::string value;
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
        } else if (argument == "--paper" || argument == "--dpi" || argument == "--date") {
            if (i + 1 >= arguments.size()) return argument + " needs a value";
            value = arguments[++i];
        }
        if (argument == "--paper") {
            const QString paper = QString::fromStdString(value).toLower();
            if (paper == QLatin1String("a4"))
                options.paper = vnk::sheet::Paper::A4;
            else if (paper == QLatin1String("letter"))
                options.paper = vnk::sheet::Paper::Letter;
            else
                return "--paper must be a4 or letter, not " + value;
        } else if (argument == "--dpi") {
            bool ok = false;
            const int dpi = QString::fromStdString(value).toInt(&ok);
            if (!ok || dpi < vnk::sheet::kMinDpi || dpi > vnk::sheet::kMaxDpi)
                return "--dpi must be a whole number from " + std::to_string(vnk::sheet::kMinDpi) +
                       " to " + std::to_string(vnk::sheet::kMaxDpi) + ", not " + value;
            options.dpi = dpi;
        } else if (argument == "--date") {
            const QDate date = QDate::fromString(QString::fromStdString(value), Qt::ISODate);
            if (!date.isValid() || value.size() != 10)
                return "--date must be a date as YYYY-MM-DD, not " + value;
            options.date = date.toString(Qt::ISODate);
        } else {
            return "unknown option " + argument;
        }
    }
    if (options.files.size() != 2) return "needs a configuration file and the sheet's file";
    return {};
}

int Run(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    Options options;
    const std::string problem = Parse(argc, argv, options);
    if (!problem.empty()) return Usage(problem);
    const std::string& in = options.files[0];
    const std::string& out = options.files[1];
    if (!vnk::sheet::FormatForPath(out))
        return Usage(out + ": the sheet's name must end in .pdf, .png or .svg");

    try {
        vnk::SystemConfiguration configuration;
        const vnk::FileResult loaded = vnk::LoadFromFile(configuration, in);
        if (!loaded.ok()) {
            std::cerr << "vnk: " << Printable(in) << ": " << Printable(loaded.reason) << '\n';
            return 2;
        }
        vnk::sheet::SheetInfo info;
        if (!options.wiring.load(in, info.plan)) return 2;
        // Drawing needs no display; a platform the caller chose is kept.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt's PDF writer lists the fonts in hash order; a fixed seed makes the same file give
        // the same bytes.
        QHashSeed::setDeterministicGlobalSeed();
        qtHandler = qInstallMessageHandler(QuietHandler);
        int qtArgc = 1;
        char* qtArgv[] = {argv[0], nullptr};
        QGuiApplication application(qtArgc, qtArgv);

        const QFileInfo file(QString::fromStdString(in));
        info.fileName = file.fileName();
        info.date = options.date ? *options.date : file.lastModified().date().toString(Qt::ISODate);
        info.paper = options.paper;
        const vnk::FileResult written =
            vnk::sheet::WriteSheet(out, configuration, info, options.dpi);
        if (!written.ok())
            std::cerr << "vnk: " << Printable(out) << ": " << Printable(written.reason) << '\n';
        return written.code;
    } catch (const std::exception& error) {
        std::cerr << "vnk: " << error.what() << '\n';
        return 3;
    }
}

}  // namespace

int main(int argc, char** argv) {
    vnk::tool::HoldClosedStandardDescriptors();
    vnk::tool::CheckedOutput output;
    const int status = Run(argc, argv);
    const std::string lost = output.Finish();
    if (lost.empty()) return status;
    std::cerr << "vnk: sheet: " << lost << '\n';
    return 2;
}
