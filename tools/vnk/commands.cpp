#include "commands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "configuration_io.h"
#include "json_codec.h"

namespace vnk::tool {

namespace {

void Report(const std::string& file, const std::string& reason) {
    std::cerr << "vnk: " << file << ": " << reason << '\n';
}

// The whole text of `file`, or nullopt after saying why it cannot be read.
std::optional<std::string> ReadText(const std::string& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        Report(file, "is a folder");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Report(file, std::string("cannot open: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Report(file, "cannot read");
        return std::nullopt;
    }
    return text.str();
}

int Save(const SystemConfiguration& configuration, const std::string& outFile) {
    const FileResult result = SaveToFile(configuration, outFile);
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

int Build(const std::string& jsonFile, const std::string& outFile) {
    const std::optional<std::string> text = ReadText(jsonFile);
    if (!text) return 1;
    Json json;
    try {
        json = Json::parse(*text);
    } catch (const Json::parse_error& error) {
        Report(jsonFile, std::string("malformed JSON: ") + error.what());
        return 1;
    }
    SystemConfiguration configuration;
    const std::string problem = ApplyJson(json, configuration);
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
