#include "compare_commands.h"

#include <iostream>

#include "configuration_io.h"
#include "configuration_text.h"
#include "json_codec.h"
#include "printable.h"

namespace vnk::tool {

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
    for (const std::string& argument : arguments) {
        if (argument == "--json")
            json = true;
        else
            files.push_back(argument);
    }
    if (files.size() != 2) {
        std::cerr << "usage: vnk diff [--json] A.vnk B.vnk\n";
        return 2;
    }
    SystemConfiguration a;
    SystemConfiguration b;
    if (!Load(a, files[0]) || !Load(b, files[1])) return 2;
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
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "vnk: cannot write the differences\n";
        return 2;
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
