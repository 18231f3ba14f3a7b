#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "compare_commands.h"
#include "sheet_launcher.h"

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
    "  vnk diff [--json] A B      print what differs between A and B; 0 same, 1 different,\n"
    "                             2 a file cannot be loaded\n"
    "  vnk sheet FILE OUT         draw the installer's sheet of FILE to OUT (.pdf, .png, .svg);\n"
    "                             vnk sheet --help for the options\n"
    "  vnk --help                 show this help\n";

// A wrong command line: the usage goes to stderr.
int Usage() {
    std::cerr << kUsage;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view command = argv[1];
    const int operands = argc - 2;
    if ((command == "--help" || command == "-h") && operands == 0) {
        std::cout << kUsage;
        return 0;
    }
    try {
        const std::vector<std::string> files(argv + 2, argv + argc);
        if (command == "check" && operands >= 1) return vnk::tool::CheckFiles(files);
        if (command == "dump" && operands >= 1 && files.front() == "--text")
            return operands == 2 ? vnk::tool::DumpText(argv[3]) : Usage();
        if (command == "dump" && operands >= 1) return vnk::tool::DumpFiles(files);
        if (command == "build" && operands == 2) return vnk::tool::Build(argv[2], argv[3]);
        if (command == "new" && operands == 1) return vnk::tool::New(argv[2]);
        if (command == "diff") return vnk::tool::DiffCommand({argv + 2, argv + argc});
        if (command == "sheet") return vnk::tool::RunSheet(argc, argv);
    } catch (const std::exception& error) {
        // The built-in pictures failing to decode, or memory running out.
        std::cerr << "vnk: " << error.what() << '\n';
        return 3;
    }
    return Usage();
}
