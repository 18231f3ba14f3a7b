#include "plan_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "number_text.h"
#include "setting_names.h"

namespace vnk::wiring {
namespace {

using Json = nlohmann::ordered_json;

// A refusal found while reading; it stops the parse at once.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text.substr(0, 40))
        quoted += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return quoted + (text.size() > 40 ? "\u2026\"" : "\"");
}

Json ParseBounded(std::string_view text) {
    std::vector<std::set<std::string>> keys;
    const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > kMaxPlanDepth)
            throw Refusal("nested more than " + std::to_string(kMaxPlanDepth) + " deep");
        if (event == Json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            keys.pop_back();
        } else if (event == Json::parse_event_t::key && !keys.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            if (!keys.back().insert(key).second)
                throw Refusal("the key " + Quoted(key) + " is given twice");
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), check);
    } catch (const Json::exception& error) {
        // The parser's message quotes the bytes it stopped at, which need not be text.
        std::string message = error.what();
        for (char& c : message)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
                c = '?';
        throw Refusal("not JSON: " + message);
    }
}

double Number(const Json& value, const std::string& where) {
    if (!value.is_number()) throw Refusal(where + ": expected a number");
    return value.get<double>();
}

bool Flag(const Json& value, const std::string& where) {
    if (!value.is_boolean()) throw Refusal(where + ": expected true or false");
    return value.get<bool>();
}

std::optional<double> Run(const Json& value, const std::string& where) {
    if (value.is_null()) return std::nullopt;
    const double run = Number(value, where);
    if (const std::string problem = RunProblem(run); !problem.empty())
        throw Refusal(where + ": " + problem);
    return run;
}

std::optional<double> Load(const Json& value, const std::string& where) {
    if (value.is_null()) return std::nullopt;
    const double amps = Number(value, where);
    if (const std::string problem = LoadProblem(amps); !problem.empty())
        throw Refusal(where + ": " + problem);
    return amps;
}

void KeepExtra(ExtraMembers& extra, const std::string& key, const Json& value) {
    extra.emplace_back(key, value.dump());
}

const Json& ObjectAt(const Json& value, const std::string& where) {
    if (!value.is_object()) throw Refusal(where + ": expected an object");
    return value;
}

FeedPlan ReadFeed(const Json& json, const std::string& where) {
    FeedPlan feed;
    for (const auto& [key, value] : ObjectAt(json, where).items()) {
        if (key == "run")
            feed.run = Run(value, where + ".run");
        else if (key == "engineSpace")
            feed.engineSpace = Flag(value, where + ".engineSpace");
        else
            KeepExtra(feed.extra, key, value);
    }
    return feed;
}

OutputPlan ReadOutput(const Json& json, const std::string& where) {
    OutputPlan output;
    for (const auto& [key, value] : ObjectAt(json, where).items()) {
        if (key == "name") {
            if (!value.is_string()) throw Refusal(where + ".name: expected text");
            NameCheck check = CheckName(value.get_ref<const std::string&>());
            if (!check.problem.empty()) throw Refusal(where + ".name: " + check.problem);
            output.name = std::move(check.name);
        } else if (key == "load") {
            output.load = Load(value, where + ".load");
        } else if (key == "run") {
            output.run = Run(value, where + ".run");
        } else if (key == "critical") {
            output.critical = Flag(value, where + ".critical");
        } else if (key == "engineSpace") {
            output.engineSpace = Flag(value, where + ".engineSpace");
        } else {
            KeepExtra(output.extra, key, value);
        }
    }
    return output;
}

int OutputIndexOf(std::string_view name) {
    for (int k = 0; k < kPlanOutputCount; ++k)
        if (OutputName(k) == name) return k;
    return -1;
}

WiringPlan ReadPlan(const Json& json) {
    if (!json.is_object() || !json.contains("version"))
        throw Refusal("not a wiring plan (no \"version\")");
    const Json& version = json["version"];
    if (!version.is_number_integer()) throw Refusal("not a wiring plan (\"version\" is no number)");
    if (version.get<long long>() != kPlanFileVersion)
        throw Refusal("a wiring plan of version " + version.dump() +
                      "; this program reads version " + std::to_string(kPlanFileVersion));
    WiringPlan plan;
    for (const auto& [key, value] : json.items()) {
        if (key == "version") continue;
        if (key == "volts") {
            if (!value.is_number_integer() ||
                (value.get<long long>() != 12 && value.get<long long>() != 24))
                throw Refusal("volts: expected 12 or 24");
            plan.volts = value.get<int>();
        } else if (key == "unit") {
            if (value == "m")
                plan.unit = LengthUnit::Metres;
            else if (value == "ft")
                plan.unit = LengthUnit::Feet;
            else
                throw Refusal("unit: expected \"m\" or \"ft\"");
        } else if (key == "feeds") {
            if (!value.is_array()) throw Refusal("feeds: expected a list");
            if (value.size() > kFeedCount)
                throw Refusal("feeds: more than " + std::to_string(kFeedCount));
            for (std::size_t k = 0; k < value.size(); ++k)
                plan.feeds[k] = ReadFeed(value[k], "feeds[" + std::to_string(k) + "]");
        } else if (key == "outputs") {
            for (const auto& [name, entry] : ObjectAt(value, "outputs").items()) {
                const int output = OutputIndexOf(name);
                if (output < 0) throw Refusal("outputs: no output is called " + Quoted(name));
                plan.outputs[output] = ReadOutput(entry, "outputs." + name);
            }
        } else {
            KeepExtra(plan.extra, key, value);
        }
    }
    return plan;
}

std::string KeyText(const std::string& key) {
    return Json(key).dump();
}

std::string OptionalNumber(const std::optional<double>& value) {
    return value ? ShortestText(*value) : "null";
}

void AppendExtra(std::string& text, const ExtraMembers& extra) {
    for (const auto& [key, value] : extra)
        text += ", " + KeyText(key) + ": " + value;
}

}  // namespace

std::filesystem::path PlanPathFor(const std::filesystem::path& configuration) {
    std::filesystem::path plan = configuration;
    plan.replace_extension();
    plan += std::string(kPlanFileSuffix);
    return plan;
}

std::string ParsePlan(std::string_view text, WiringPlan& plan) {
    if (text.size() > kMaxPlanFileBytes)
        return "larger than " + std::to_string(kMaxPlanFileBytes >> 20) + " MiB: not a wiring plan";
    // The parser takes a NUL byte for the end of the text and would ignore what follows it.
    if (text.find('\0') != std::string_view::npos) return "not JSON: it holds a NUL byte";
    try {
        plan = ReadPlan(ParseBounded(text));
        return "";
    } catch (const Refusal& refusal) {
        return refusal.what();
    } catch (const Json::exception& error) {
        return std::string("not a wiring plan: ") + error.what();
    }
}

std::string PlanText(const WiringPlan& plan) {
    std::string text = "{\"version\": " + std::to_string(kPlanFileVersion) +
                       ", \"volts\": " + std::to_string(plan.volts) + ", \"unit\": \"" +
                       (plan.unit == LengthUnit::Feet ? "ft" : "m") + "\",\n \"feeds\": [";
    int feeds = kFeedCount;
    while (feeds > 1 && plan.feeds[feeds - 1].empty())
        --feeds;
    for (int k = 0; k < feeds; ++k) {
        const FeedPlan& feed = plan.feeds[k];
        text += k == 0 ? "{" : ", {";
        text += "\"run\": " + OptionalNumber(feed.run) +
                ", \"engineSpace\": " + (feed.engineSpace ? "true" : "false");
        AppendExtra(text, feed.extra);
        text += "}";
    }
    text += "],\n \"outputs\": {";
    bool first = true;
    for (int k = 0; k < kPlanOutputCount; ++k) {
        const OutputPlan& output = plan.outputs[k];
        if (output.empty()) continue;
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += KeyText(OutputName(k)) + ": {\"name\": " + KeyText(output.name) +
                ", \"load\": " + OptionalNumber(output.load) +
                ", \"run\": " + OptionalNumber(output.run) +
                ", \"critical\": " + (output.critical ? "true" : "false") +
                ", \"engineSpace\": " + (output.engineSpace ? "true" : "false");
        AppendExtra(text, output.extra);
        text += "}";
    }
    text += first ? "}" : "\n }";
    for (const auto& [key, value] : plan.extra)
        text += ",\n " + KeyText(key) + ": " + value;
    return text + "}\n";
}

PlanFileRead ReadPlanFile(const std::filesystem::path& path, WiringPlan& plan) {
    PlanFileRead read;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return read;
    read.outcome = PlanFileRead::Outcome::Refused;
    if (error) {
        read.reason = error.message();
        return read;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        read.reason = "not a file";
        return read;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.reason = std::strerror(errno);
        return read;
    }
    // One byte more than the cap tells an oversized file without reading all of it.
    std::string text(kMaxPlanFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        read.reason = "cannot be read";
        return read;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    read.reason = ParsePlan(text, plan);
    if (read.reason.empty()) read.outcome = PlanFileRead::Outcome::Read;
    return read;
}

}  // namespace vnk::wiring
