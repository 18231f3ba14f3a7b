#include "compare_commands.h"

#include <iostream>

#include "configuration_io.h"
#include "configuration_text.h"
#include "json_codec.h"
#include "printable.h"

namespace vnk::tool {

using json::Json;

namespace {

bool Load(SystemConfiguration& configuration, const std::string& file) {
    const FileResult result = LoadFromFile(configuration, file);
    if (!result.ok())
        std::cerr << "vnk: " << Printable(file) << ": " << Printable(result.reason) << '\n';
    return result.ok();
}

Json DifferenceJson(const Difference& d) {
    Json entry;
    entry["subject"] = d.subject;
    if (d.change.empty()) {
        entry["field"] = d.field;
        entry["before"] = d.before;
        entry["after"] = d.after;
    } else {
        entry["change"] = d.change;
        if (d.pixels > 0) entry["pixels"] = d.pixels;
    }
    entry["inUse"] = d.inUse;
    entry["line"] = d.Line();
    return entry;
}

}  // namespace

int DiffCommand(const std::vector<std::string>& arguments) {
    bool json = false;
    std::vector<std::string> files;
    std::string unknown;
    for (const std::string& argument : arguments) {
        if (argument == "--json")
            json = true;
        else if (argument.size() > 1 && argument[0] == '-' && unknown.empty())
            unknown = argument;
        else
            files.push_back(argument);
    }
    if (!unknown.empty() || files.size() != 2) {
        if (!unknown.empty()) std::cerr << "vnk: unknown option " << Printable(unknown) << '\n';
        std::cerr << "usage: vnk diff [--json] A.vnk B.vnk\n";
        return 2;
    }
    SystemConfiguration a;
    SystemConfiguration b;
    // Both are read, so that each one's problem is told at once.
    const bool loadedA = Load(a, files[0]);
    const bool loadedB = Load(b, files[1]);
    if (!loadedA || !loadedB) return 2;
    const std::vector<Difference> differences = CompareConfigurations(a, b);
    if (json) {
        Json list = Json::array();
        for (const Difference& d : differences)
            list.push_back(DifferenceJson(d));
        std::cout << list.dump(2) << '\n';
    } else {
        for (const Difference& d : differences)
            std::cout << d.Line() << '\n';
    }
    return differences.empty() ? 0 : 1;
}

int DumpText(const std::string& file) {
    SystemConfiguration configuration;
    if (!Load(configuration, file)) return 2;
    for (const SettingLine& line : DescribeConfiguration(configuration))
        std::cout << line.Line() << '\n';
    return 0;
}

}  // namespace vnk::tool
