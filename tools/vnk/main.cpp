#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "compare_commands.h"
#include "plan_command.h"
#include "printable.h"
#include "sheet_launcher.h"
#include "simulate_command.h"
#include "standard_output.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  vnk check FILE             check FILE, print ok if it loads\n"
    "  vnk check FILE...          check each FILE: FILE: ok, or the reason on stderr\n"
    "  vnk dump FILE              print the configuration in FILE as JSON\n"
    "  vnk dump FILE...           print each configuration as one line of JSON with its file\n"
    "  vnk build IN.json OUT.vnk  save the default configuration with the fields of IN.json to "
    "OUT.vnk\n"
    "  vnk new OUT.vnk            save the default configuration to OUT.vnk\n"
    "  vnk dump --text FILE       print every setting of FILE in the editor's words\n"
    "  vnk diff [--json] A B      print what differs between A and B and their wiring plans;\n"
    "                             0 same, 1 different, 2 a file or plan cannot be read;\n"
    "                             --wiring PLAN: the first names A's plan, a second B's\n"
    "  vnk sheet FILE OUT         draw the installer's sheet of FILE to OUT (.pdf, .png, .svg),\n"
    "                             with its wiring plan; vnk sheet --help for the options\n"
    "  vnk simulate [--timeline] FILE [SCRIPT]\n"
    "                             run SCRIPT (or standard input) on FILE's configuration: one\n"
    "                             event a line, \"<ms> ignition on|off\", \"<ms> press N\",\n"
    "                             \"<ms> release N\", \"<ms> page up|down\",\n"
    "                             \"<ms> load OUTPUT AMPS\", \"<ms> report\"; the loads start as\n"
    "                             FILE's wiring plan (NAME.wiring.json) sets them\n"
    "  vnk plan [--json] FILE     print the wiring of FILE's plan: wire, fuse and voltage drop of\n"
    "                             every output and feed; --json: one line of JSON each\n"
    "                             plan, simulate, sheet and diff: --wiring PLAN takes another\n"
    "                             plan, --no-wiring none\n"
    "  vnk --help                 show this help\n";

// A wrong command line: what is wrong, when it can be named, and the usage go to stderr.
int Usage(const std::string& problem = {}) {
    if (!problem.empty()) std::cerr << "vnk: " << vnk::tool::Printable(problem) << '\n';
    std::cerr << kUsage;
    return 1;
}

// An argument that starts with "-" and is not the command's own option; "-" alone names
// standard input. A file whose name starts with "-" is given as ./-NAME.
bool IsUnknownOption(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-';
}

int Run(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    const int operands = argc - 2;
    if ((command == "--help" || command == "-h") && operands == 0) {
        std::cout << kUsage;
        return 0;
    }
    // diff, sheet, simulate and plan read their own options.
    if (command == "diff") return vnk::tool::DiffCommand({argv + 2, argv + argc});
    if (command == "sheet") return vnk::tool::RunSheet(argc, argv);
    if (command == "simulate") return vnk::tool::SimulateCommand({argv + 2, argv + argc});
    if (command == "plan") return vnk::tool::PlanCommand({argv + 2, argv + argc});

    std::vector<std::string> files(argv + 2, argv + argc);
    const bool text = command == "dump" && operands >= 1 && files.front() == "--text";
    if (text) files.erase(files.begin());
    for (const std::string& file : files) {
        const bool standardInput = command == "build" && file == "-" && &file == &files.front();
        if (IsUnknownOption(file) && !standardInput) return Usage("unknown option " + file);
    }
    if (command == "check" && operands >= 1) return vnk::tool::CheckFiles(files);
    if (text) return files.size() == 1 ? vnk::tool::DumpText(files.front()) : Usage();
    if (command == "dump" && operands >= 1) return vnk::tool::DumpFiles(files);
    if (command == "build" && operands == 2) return vnk::tool::Build(files[0], files[1]);
    if (command == "new" && operands == 1) return vnk::tool::New(files[0]);
    if (IsUnknownOption(std::string(command)))
        return Usage("unknown option " + std::string(command));
    if (command != "check" && command != "dump" && command != "build" && command != "new")
        return Usage("unknown command " + std::string(command));
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    vnk::tool::HoldClosedStandardDescriptors();
    vnk::tool::CheckedOutput output;
    int status;
    try {
        status = Run(argc, argv);
    } catch (const std::exception& error) {
        // The built-in pictures failing to decode, or memory running out.
        std::cerr << "vnk: " << error.what() << '\n';
        status = 3;
    }
    const std::string lost = output.Finish();
    if (lost.empty()) return status;
    std::cerr << "vnk: " << lost << '\n';
    return 2;
}
