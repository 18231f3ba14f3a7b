#include "scenario_table.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace vnk::scenarios {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

int Number(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw TableError("\"" + text + "\" is not a number");
    return std::stoi(text);
}

// The words after `prefix`, which must be there.
std::string After(const std::string& words, const std::string& prefix) {
    const std::string rest = Trimmed(words.substr(prefix.size()));
    if (rest.empty()) throw TableError("\"" + Trimmed(prefix) + "\" needs more words");
    return rest;
}

}  // namespace

const char* VerbKey(Verb verb) {
    switch (verb) {
        case Verb::Tab:
            return "tab";
        case Verb::Tile:
            return "tile";
        case Verb::NextModule:
            return "next-module";
        case Verb::PreviousModule:
            return "previous-module";
        case Verb::ListNext:
            return "list-next";
        case Verb::ListPrevious:
            return "list-previous";
        case Verb::ListChoose:
            return "list-choose";
        case Verb::Undo:
            return "undo";
        case Verb::Redo:
            return "redo";
        case Verb::Key:
            return "key";
        case Verb::PadButton:
            return "pad-button";
        case Verb::NextPage:
            return "next-page";
        case Verb::PreviousPage:
            return "previous-page";
        case Verb::Pages:
            return "pages";
        case Verb::Icon:
            return "icon";
        case Verb::Tick:
            return "tick";
        case Verb::Untick:
            return "untick";
        case Verb::Preset:
            return "preset";
        case Verb::MoreModules:
            return "more-modules";
        case Verb::FewerModules:
            return "fewer-modules";
        case Verb::LowerLimit:
            return "lower-limit";
        case Verb::RaiseLimit:
            return "raise-limit";
        case Verb::CustomIcon:
            return "custom-icon";
        case Verb::SelectCustomIcon:
            return "select-custom-icon";
        case Verb::RemoveCustomIcon:
            return "remove-custom-icon";
        case Verb::New:
            return "new";
        case Verb::Load:
            return "load";
        case Verb::Save:
            return "save";
        case Verb::SaveAs:
            return "save-as";
        case Verb::RunClock:
            return "run-clock";
        case Verb::PauseClock:
            return "pause-clock";
        case Verb::TryPress:
            return "try-press";
        case Verb::TryHold:
            return "try-hold";
        case Verb::TryRelease:
            return "try-release";
        case Verb::TimePasses:
            return "time-passes";
        case Verb::Ignition:
            return "ignition";
        case Verb::Type:
            return "type";
        case Verb::Clear:
            return "clear";
        case Verb::Check:
            return "check";
        case Verb::Uncheck:
            return "uncheck";
    }
    return "";
}

Action ParseAction(const std::string& words) {
    Action action;
    const auto named = [&](Verb verb, const std::string& prefix) {
        action.verb = verb;
        action.name = After(words, prefix);
        return action;
    };
    const auto numbered = [&](Verb verb, const std::string& prefix) {
        action.verb = verb;
        action.number = Number(After(words, prefix));
        return action;
    };
    const auto plain = [&](Verb verb) {
        action.verb = verb;
        return action;
    };

    if (words == "next module") return plain(Verb::NextModule);
    if (words == "previous module") return plain(Verb::PreviousModule);
    if (words == "undo") return plain(Verb::Undo);
    if (words == "redo") return plain(Verb::Redo);
    if (words == "next page") return plain(Verb::NextPage);
    if (words == "previous page") return plain(Verb::PreviousPage);
    if (words == "more modules") return plain(Verb::MoreModules);
    if (words == "fewer modules") return plain(Verb::FewerModules);
    if (words == "lower current limit") return plain(Verb::LowerLimit);
    if (words == "raise current limit") return plain(Verb::RaiseLimit);
    if (words == "New") return plain(Verb::New);
    if (words == "save") return plain(Verb::Save);
    if (words == "run clock") return plain(Verb::RunClock);
    if (words == "pause clock") return plain(Verb::PauseClock);
    if (words == "ignition on" || words == "ignition off") {
        action.verb = Verb::Ignition;
        action.name = words.substr(9);
        return action;
    }
    if (StartsWith(words, "press key ")) return numbered(Verb::TryPress, "press key ");
    if (StartsWith(words, "hold key ")) return numbered(Verb::TryHold, "hold key ");
    if (StartsWith(words, "release key ")) return numbered(Verb::TryRelease, "release key ");
    if (StartsWith(words, "time passes ")) {
        const std::string rest = After(words, "time passes ");
        if (rest.size() < 4 || rest.compare(rest.size() - 3, 3, " ms") != 0)
            throw TableError("time passes in milliseconds: \"time passes N ms\"");
        action.verb = Verb::TimePasses;
        action.number = Number(rest.substr(0, rest.size() - 3));
        return action;
    }
    if (StartsWith(words, "save as ")) return named(Verb::SaveAs, "save as ");
    if (StartsWith(words, "load ")) return named(Verb::Load, "load ");
    if (StartsWith(words, "tab ")) return named(Verb::Tab, "tab ");
    if (StartsWith(words, "tile ")) return named(Verb::Tile, "tile ");
    if (StartsWith(words, "key ")) return named(Verb::Key, "key ");
    if (StartsWith(words, "icon ")) return named(Verb::Icon, "icon ");
    if (StartsWith(words, "tick ")) return named(Verb::Tick, "tick ");
    if (StartsWith(words, "untick ")) return named(Verb::Untick, "untick ");
    if (StartsWith(words, "preset ")) return named(Verb::Preset, "preset ");
    if (StartsWith(words, "pad button ")) return numbered(Verb::PadButton, "pad button ");
    if (StartsWith(words, "pages ")) return numbered(Verb::Pages, "pages ");
    if (StartsWith(words, "select custom icon "))
        return numbered(Verb::SelectCustomIcon, "select custom icon ");
    if (StartsWith(words, "remove custom icon "))
        return numbered(Verb::RemoveCustomIcon, "remove custom icon ");
    if (StartsWith(words, "type ")) {
        const auto colon = words.find(": ");
        if (colon == std::string::npos)
            throw TableError("a typing step reads \"type LABEL: TEXT\"");
        action.name = Trimmed(words.substr(5, colon - 5));
        action.entry = Trimmed(words.substr(colon + 2));
        return plain(Verb::Type);
    }
    if (StartsWith(words, "clear ")) return named(Verb::Clear, "clear ");
    if (StartsWith(words, "check ")) return named(Verb::Check, "check ");
    if (StartsWith(words, "uncheck ")) return named(Verb::Uncheck, "uncheck ");
    if (StartsWith(words, "list ")) {
        const auto colon = words.find(": ");
        if (colon == std::string::npos) throw TableError("a list step reads \"list LABEL: ...\"");
        action.name = Trimmed(words.substr(5, colon - 5));
        const std::string what = Trimmed(words.substr(colon + 2));
        if (what == "next entry") return plain(Verb::ListNext);
        if (what == "previous entry") return plain(Verb::ListPrevious);
        if (StartsWith(what, "choose ")) {
            action.entry = After(what, "choose ");
            return plain(Verb::ListChoose);
        }
        throw TableError("a list takes \"next entry\", \"previous entry\" or \"choose ENTRY\"");
    }
    static const std::regex kCustomIcon(
        R"(custom icon from picture (.+), square centred \((\d+), (\d+)\), side (\d+))");
    std::smatch match;
    if (std::regex_match(words, match, kCustomIcon)) {
        action.verb = Verb::CustomIcon;
        action.name = match[1];
        action.x = Number(match[2]);
        action.y = Number(match[3]);
        action.side = Number(match[4]);
        return action;
    }
    throw TableError("no step reads \"" + words + "\"");
}

std::vector<Scenario> ReadScenarios(const std::string& text) {
    static const std::regex kRepeat(R"((.*\S)\s+(?:x|×)(\d+))");
    std::vector<Scenario> scenarios;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        const std::string line = Trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        const auto fail = [&](const std::string& why) {
            throw TableError("line " + std::to_string(number) + ": " + why);
        };
        if (StartsWith(line, "==")) {
            Scenario scenario;
            scenario.line = number;
            scenario.name = Trimmed(line.substr(2));
            if (scenario.name.empty()) fail("a scenario needs a name");
            for (const Scenario& other : scenarios)
                if (other.name == scenario.name) fail("a second scenario named " + other.name);
            scenarios.push_back(std::move(scenario));
            continue;
        }
        if (scenarios.empty()) fail("a step before the first \"== NAME\"");
        Scenario& scenario = scenarios.back();
        if (StartsWith(line, "expect ")) {
            const auto colon = line.find(": ");
            // An empty value is written "expect FIELD:" with nothing after it.
            const bool bare = colon == std::string::npos && line.back() == ':';
            if (colon == std::string::npos && !bare)
                fail("an expectation reads \"expect FIELD: VALUE\"");
            Expectation expectation;
            expectation.line = number;
            expectation.field = Trimmed(line.substr(7, (bare ? line.size() - 1 : colon) - 7));
            expectation.value = bare ? std::string() : Trimmed(line.substr(colon + 2));
            if (expectation.field.empty()) fail("an expectation needs a field");
            (scenario.steps.empty() ? scenario.atStart : scenario.steps.back().expectations)
                .push_back(expectation);
            continue;
        }
        Step step;
        step.line = number;
        step.text = line;
        std::string words = line;
        std::smatch match;
        if (std::regex_match(line, match, kRepeat)) {
            words = match[1];
            step.repeat = std::stoi(match[2]);
            if (step.repeat < 1) fail("a step is done at least once");
        }
        try {
            step.action = ParseAction(words);
        } catch (const TableError& error) {
            fail(error.what());
        }
        scenario.steps.push_back(std::move(step));
    }
    return scenarios;
}

std::vector<Scenario> LoadScenarios(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw TableError("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return ReadScenarios(text.str());
    } catch (const TableError& error) {
        throw TableError(path.filename().string() + ", " + error.what());
    }
}

std::string TestName(int index, const std::string& scenarioName) {
    std::string name = (index < 9 ? "0" : "") + std::to_string(index + 1) + "_";
    bool gap = false;
    for (const char c : scenarioName) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word) {
            if (gap && name.back() != '_') name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

}  // namespace vnk::scenarios
