#include "observation.h"

#include <algorithm>
#include <tuple>

namespace vnk::scenarios {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "High 12" → ("High", 12); a name without a number at its end sorts by its words alone.
std::pair<std::string, long> SortKey(const std::string& name) {
    const auto space = name.find_last_of(' ');
    const std::string tail = space == std::string::npos ? name : name.substr(space + 1);
    if (tail.empty() || tail.find_first_not_of("0123456789") != std::string::npos ||
        tail.size() > 9)
        return {name, -1};
    return {name.substr(0, space), std::stol(tail)};
}

}  // namespace

void Observation::set(const std::string& field, const std::string& value) {
    for (auto& [name, old] : fields_) {
        if (name == field) {
            old = value;
            return;
        }
    }
    fields_.emplace_back(field, value);
}

const std::string* Observation::find(const std::string& field) const {
    for (const auto& [name, value] : fields_)
        if (name == field) return &value;
    return nullptr;
}

std::string NameList(std::vector<std::string> names) {
    if (names.empty()) return "none";
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

std::string OutputsOn(const std::vector<std::pair<std::string, std::string>>& outputs) {
    std::string on;
    for (const auto& [name, state] : outputs)
        if (state != "off") on += (on.empty() ? "" : ", ") + name + ": " + state;
    return on.empty() ? "none" : on;
}

std::string OutputsListed(const std::vector<std::pair<std::string, std::string>>& outputs) {
    std::string listed;
    for (const auto& output : outputs)
        listed += (listed.empty() ? "" : ", ") + output.first;
    return listed.empty() ? "none" : listed;
}

std::string LogLines(const std::vector<std::string>& lines) {
    std::string log;
    for (const std::string& line : lines)
        log += (log.empty() ? "" : " | ") + line;
    return log.empty() ? "none" : log;
}

bool FaceOnlyField(const std::string& field) {
    return field == "focus";
}

std::string StepPlace(const Scenario& scenario, int step) {
    std::string place =
        "scenario " + Quoted(scenario.name) + " (line " + std::to_string(scenario.line) + "), ";
    if (step == 0) return place + "at the start";
    const Step& s = scenario.steps[step - 1];
    return place + "step " + std::to_string(step) + " " + Quoted(s.text) + " (line " +
           std::to_string(s.line) + ")";
}

std::vector<std::string> UnmetExpectations(const Scenario& scenario, int step,
                                           const Observation& observed, const std::string& face) {
    const std::vector<Expectation>& expectations =
        step == 0 ? scenario.atStart : scenario.steps[step - 1].expectations;
    std::vector<std::string> unmet;
    for (const Expectation& expectation : expectations) {
        if (face == "session" && FaceOnlyField(expectation.field)) continue;
        const std::string* value = observed.find(expectation.field);
        if (value && *value == expectation.value) continue;
        unmet.push_back(StepPlace(scenario, step) + ": expected " + Quoted(expectation.field) +
                        " " + Quoted(expectation.value) + " (line " +
                        std::to_string(expectation.line) + "), the " + face +
                        (value ? " shows " + Quoted(*value) : " does not show it"));
    }
    return unmet;
}

std::vector<std::string> Differences(const Scenario& scenario, int step, const Observation& face,
                                     const Observation& session, const std::string& faceName) {
    std::vector<std::string> differences;
    const std::vector<Expectation>& expectations =
        step == 0 ? scenario.atStart : scenario.steps[step - 1].expectations;
    const auto reported = [&](const std::string& field) {
        for (const Expectation& expectation : expectations) {
            const std::string* value = face.find(field);
            if (expectation.field == field && !(value && *value == expectation.value)) return true;
        }
        return false;
    };
    const auto differ = [&](const std::string& field, const std::string* ours,
                            const std::string* theirs) {
        differences.push_back(StepPlace(scenario, step) + ": " + Quoted(field) + ": " + faceName +
                              " " + (ours ? Quoted(*ours) : "(not shown)") + ", session " +
                              (theirs ? Quoted(*theirs) : "(not shown)"));
    };
    for (const auto& [field, value] : session.fields()) {
        const std::string* ours = face.find(field);
        if ((!ours || *ours != value) && !reported(field)) differ(field, ours, &value);
    }
    for (const auto& [field, value] : face.fields())
        if (!FaceOnlyField(field) && !session.find(field)) differ(field, &value, nullptr);
    return differences;
}

}  // namespace vnk::scenarios
