#include "simulation_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "setting_names.h"
#include "simulation_report.h"

namespace vnk::sim {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Amperes as plain decimals ("12.5"); no sign, exponent, hexadecimal, inf or nan.
bool ReadAmps(std::string_view word, double& value) {
    int points = 0;
    for (const char c : word) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    if (word.empty() || word.front() == '.' || word.back() == '.' || points > 1) return false;
    value = std::strtod(std::string(word).c_str(), nullptr);
    return true;
}

bool ReadNumber(std::string_view word, long long& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && ptr == end;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text.substr(0, 40))
        quoted += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return quoted + (text.size() > 40 ? "…\"" : "\"");
}

// The event of one line's words after the time; "" when they make one, else why not.
std::string ReadEvent(const std::vector<std::string_view>& words, ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    const std::string_view name = words[1];
    const bool pair = words.size() == 3;
    if (name == "ignition" && pair && (words[2] == "on" || words[2] == "off")) {
        event.kind = words[2] == "on" ? Kind::IgnitionOn : Kind::IgnitionOff;
        return "";
    }
    if (name == "page" && pair && (words[2] == "up" || words[2] == "down")) {
        event.kind = words[2] == "up" ? Kind::PageUp : Kind::PageDown;
        return "";
    }
    if (name == "report" && words.size() == 2) {
        event.kind = Kind::Report;
        return "";
    }
    if ((name == "press" || name == "release") && pair) {
        long long key = 0;
        if (!ReadNumber(words[2], key) || key < 1 || key > kKeyCount)
            return "button " + Quoted(words[2]) + " is not on the keypad (1 to 12)";
        event.kind = name == "press" ? Kind::Press : Kind::Release;
        event.key = static_cast<int>(key);
        return "";
    }
    if (name == "load" && words.size() >= 4) {
        std::string output(words[2]);
        for (std::size_t k = 3; k + 1 < words.size(); ++k)
            output += " " + std::string(words[k]);
        event.output = -1;
        for (int o = 0; o < kOutputCount; ++o)
            if (OutputName(o) == output) event.output = o;
        if (event.output < 0) return "no output is called " + Quoted(output);
        double amps = 0;
        if (!ReadAmps(words.back(), amps) || !(amps >= 0 && amps <= kMaxScriptLoadAmps))
            return "load " + Quoted(words.back()) + " is not 0 to 200 A";
        event.kind = Kind::Load;
        event.load = std::llround(amps * 1000);
        return "";
    }
    if (name == "load")
        return "expected \"load\", an output and its amperes (\"load High 3 12.5\")";
    if (name == "ignition") return "expected \"ignition on\" or \"ignition off\"";
    if (name == "page") return "expected \"page up\" or \"page down\"";
    if (name == "report") return "\"report\" takes nothing after it";
    if (name == "press" || name == "release")
        return "expected \"" + std::string(name) + "\" and a button number (1 to 12)";
    return "unknown event " + Quoted(name) +
           " (ignition on|off, press N, release N, page up|down, load OUTPUT AMPS, report)";
}

}  // namespace

std::string ScriptProblem::message() const {
    return "line " + std::to_string(line) + ": " + why;
}

ParsedScript ParseScript(std::string_view text) {
    ParsedScript parsed;
    Millis previous = 0;
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words.front().front() == '#') continue;
        auto refuse = [&](std::string why) {
            parsed.problem = {number, std::move(why)};
            return parsed;
        };
        long long time = 0;
        if (!ReadNumber(words[0], time) || time < 0)
            return refuse("expected a time in milliseconds, not " + Quoted(words[0]));
        if (time > kLatestScriptTime)
            return refuse("time " + std::to_string(time) + " is beyond a simulated day (" +
                          std::to_string(kLatestScriptTime) + " ms)");
        if (time < previous)
            return refuse("time " + std::to_string(time) + " is before the line above's " +
                          std::to_string(previous));
        if (words.size() < 2) return refuse("expected an event after the time");
        ScriptEvent event;
        event.line = number;
        event.time = time;
        if (std::string why = ReadEvent(words, event); !why.empty()) return refuse(why);
        previous = time;
        parsed.events.push_back(event);
    }
    return parsed;
}

ScriptProblem RunScript(Simulator& simulator, const std::vector<ScriptEvent>& events, bool timeline,
                        std::string& output) {
    using Kind = ScriptEvent::Kind;
    std::array<std::string, kOutputCount> shown;
    for (int o = 0; o < kOutputCount; ++o)
        shown[o] = StateText(simulator.status(o));
    auto printChanges = [&] {
        for (const StateChange& change : simulator.takeChanges()) {
            std::string state = StateText(change.status);
            if (!timeline || state == shown[change.output]) continue;  // open circuit only
            shown[change.output] = std::move(state);
            output += TimelineLine(change) + '\n';
        }
    };
    for (const ScriptEvent& event : events) {
        simulator.advanceTo(event.time);
        printChanges();
        KeyRefusal refusal = KeyRefusal::None;
        switch (event.kind) {
            case Kind::IgnitionOff:
                simulator.setIgnition(false);
                break;
            case Kind::IgnitionOn:
                simulator.setIgnition(true);
                break;
            case Kind::Press:
                refusal = simulator.press(event.key);
                break;
            case Kind::Release:
                refusal = simulator.release(event.key);
                break;
            case Kind::PageUp:
                simulator.pageUp();
                break;
            case Kind::PageDown:
                simulator.pageDown();
                break;
            case Kind::Report:
                output += ReportLine(simulator) + '\n';
                break;
            case Kind::Load:
                if (!simulator.inSystem(event.output))
                    return {event.line, OutputName(event.output) +
                                            " is not in this system: it has one switch module"};
                simulator.setLoad(event.output, event.load);
                break;
        }
        if (refusal == KeyRefusal::AlreadyHeld)
            return {event.line, "button " + std::to_string(event.key) + " is already pressed"};
        if (refusal == KeyRefusal::NotHeld)
            return {event.line, "button " + std::to_string(event.key) + " is not pressed"};
        printChanges();
    }
    return {};
}

}  // namespace vnk::sim
