#include "commands.h"

#include <algorithm>
#include <iostream>

#include "bounded_input.h"
#include "configuration_io.h"
#include "json_codec.h"
#include "printable.h"

namespace vnk::tool {

using json::ApplyJson;
using json::ConfigurationToJson;
using json::Json;
using json::ParseJson;

namespace {

// One line, whatever the file name or the reason holds.
void Report(const std::string& file, const std::string& reason) {
    std::cerr << "vnk: " << Printable(file) << ": " << Printable(reason) << '\n';
}

// The library's writer stores settings as they are given; the tool writes only what `vnk check`
// accepts, so a refused file says why in check's words and nothing is written.
int Save(const SystemConfiguration& configuration, const std::string& outFile) {
    const FileResult result = ReplaceFile(outFile, [&](std::vector<std::uint8_t>& bytes) {
        FileResult made = AssembleConfiguration(configuration, bytes);
        if (made.ok()) {
            SystemConfiguration read;
            made = ReadConfiguration(read, bytes);
        }
        return made.ok() ? std::string() : "cannot be saved: " + made.reason;
    });
    if (!result.ok()) Report(outFile, result.reason);
    return result.code;
}

}  // namespace

int Check(const std::string& file) {
    SystemConfiguration configuration;
    const FileResult result = LoadFromFile(configuration, file);
    if (!result.ok()) {
        Report(file, result.reason);
        return 2;
    }
    std::cout << "ok\n";
    return 0;
}

int Dump(const std::string& file) {
    SystemConfiguration configuration;
    const FileResult result = LoadFromFile(configuration, file);
    if (!result.ok()) {
        Report(file, result.reason);
        return 2;
    }
    std::cout << ConfigurationToJson(configuration).dump(2) << '\n';
    return 0;
}

int CheckFiles(const std::vector<std::string>& files) {
    if (files.size() == 1) return Check(files.front());
    int worst = 0;
    for (const std::string& file : files) {
        SystemConfiguration configuration;
        const FileResult result = LoadFromFile(configuration, file);
        if (result.ok()) {
            std::cout << Printable(file) << ": ok\n";
        } else {
            Report(file, result.reason);
            worst = std::max(worst, 2);
        }
    }
    return worst;
}

int DumpFiles(const std::vector<std::string>& files) {
    if (files.size() == 1) return Dump(files.front());
    int worst = 0;
    for (const std::string& file : files) {
        SystemConfiguration configuration;
        const FileResult result = LoadFromFile(configuration, file);
        if (result.ok()) {
            // A name that is not UTF-8 has its bad bytes replaced; the line stays JSON.
            const Json line = {{"file", file},
                               {"configuration", ConfigurationToJson(configuration)}};
            std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        } else {
            Report(file, result.reason);
            worst = std::max(worst, 2);
        }
    }
    return worst;
}

int Build(const std::string& jsonFile, const std::string& outFile) {
    std::string text;
    std::string problem = ReadBoundedInput(jsonFile, kMaxJsonBytes, text);
    Json json;
    if (problem.empty()) problem = ParseJson(text, json);
    if (!problem.empty()) {
        Report(jsonFile, problem);
        return 1;
    }
    SystemConfiguration configuration;
    problem = ApplyJson(json, configuration);
    if (!problem.empty()) {
        Report(jsonFile, problem);
        return 1;
    }
    return Save(configuration, outFile);
}

int New(const std::string& outFile) {
    return Save(SystemConfiguration(), outFile);
}

}  // namespace vnk::tool
