#include "reference_file.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "base64.h"
#include "square_keys.h"

namespace vnk::scenarios {

namespace {

using Json = nlohmann::ordered_json;

Json ExpectationsJson(const std::vector<Expectation>& expectations) {
    Json list = Json::array();
    for (const Expectation& e : expectations)
        list.push_back({{"field", e.field}, {"value", e.value}, {"line", e.line}});
    return list;
}

Json ActionJson(const Action& action) {
    Json json = {{"verb", VerbKey(action.verb)}};
    if (!action.name.empty()) json["name"] = action.name;
    if (!action.entry.empty()) json["entry"] = action.entry;
    if (action.number) json["number"] = action.number;
    if (action.verb == Verb::CustomIcon) {
        json["x"] = action.x;
        json["y"] = action.y;
        json["side"] = action.side;
        const SquareKeys keys = KeysForSquare(action);
        json["keys"] = {{"zoomIns", keys.zoomIns}, {"right", keys.right}, {"down", keys.down}};
    }
    return json;
}

}  // namespace

void WriteReference(std::ostream& out, const std::vector<Scenario>& scenarios,
                    const std::vector<std::vector<StepResult>>& runs) {
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const Scenario& scenario = scenarios[s];
        for (std::size_t i = 0; i < runs[s].size(); ++i) {
            const StepResult& result = runs[s][i];
            Json line = {{"scenario", scenario.name}, {"step", i}};
            if (i == 0) {
                line["line"] = scenario.line;
                line["steps"] = scenario.steps.size();
                line["text"] = "";
                line["expect"] = ExpectationsJson(scenario.atStart);
            } else {
                const Step& step = scenario.steps[i - 1];
                line["line"] = step.line;
                line["text"] = step.text;
                line["action"] = ActionJson(step.action);
                line["repeat"] = step.repeat;
                line["expect"] = ExpectationsJson(step.expectations);
            }
            Json observed = Json::object();
            for (const auto& [field, value] : result.observed.fields())
                observed[field] = value;
            line["observed"] = observed;
            if (result.saved) line["saved"] = json::EncodeBase64(*result.saved);
            if (result.savedPlan) line["savedPlan"] = json::EncodeBase64(*result.savedPlan);
            if (!result.problem.empty()) line["problem"] = result.problem;
            out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        }
    }
    out << Json({{"end", true}, {"scenarios", scenarios.size()}}).dump() << '\n';
}

Reference ReadReference(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read the session's reference " + path.string());
    Reference reference;
    std::string text;
    int number = 0;
    while (std::getline(file, text)) {
        ++number;
        if (text.empty()) continue;
        try {
            const Json line = Json::parse(text);
            if (reference.ended) throw std::runtime_error("a line after the last");
            if (line.contains("end")) {
                if (line.at("scenarios").get<std::size_t>() != reference.order.size())
                    throw std::runtime_error("the last line counts " + line.at("scenarios").dump() +
                                             " scenarios, and " +
                                             std::to_string(reference.order.size()) + " came");
                reference.ended = true;
                continue;
            }
            const std::string name = line.at("scenario").get<std::string>();
            const std::size_t step = line.at("step").get<std::size_t>();
            if (step == 0) {
                if (reference.scenarios.count(name))
                    throw std::runtime_error("a second run of " + name);
                reference.order.push_back(name);
                reference.scenarios[name].tableSteps = line.at("steps").get<int>();
            }
            const auto run = reference.scenarios.find(name);
            if (run == reference.scenarios.end() || reference.order.back() != name ||
                step != run->second.steps.size())
                throw std::runtime_error("steps out of order");
            std::vector<StepResult>& steps = run->second.steps;
            StepResult result;
            for (const auto& [field, value] : line.at("observed").items())
                result.observed.set(field, value.get<std::string>());
            if (line.contains("savedPlan")) {
                result.savedPlan = json::DecodeBase64(line["savedPlan"].get<std::string>());
                if (!result.savedPlan)
                    throw std::runtime_error("saved plan bytes that are not base64");
            }
            if (line.contains("saved")) {
                result.saved = json::DecodeBase64(line["saved"].get<std::string>());
                if (!result.saved) throw std::runtime_error("saved bytes that are not base64");
            }
            if (line.contains("problem")) result.problem = line["problem"].get<std::string>();
            steps.push_back(std::move(result));
        } catch (const std::exception& error) {
            throw std::runtime_error(path.string() + ", line " + std::to_string(number) + ": " +
                                     error.what());
        }
    }
    return reference;
}

std::vector<std::string> IncompleteReference(const Reference& reference,
                                             const std::vector<Scenario>& table) {
    std::vector<std::string> gaps;
    if (!reference.ended) gaps.push_back("the session's run has no last line: it was cut short");
    for (const Scenario& scenario : table) {
        const auto run = reference.scenarios.find(scenario.name);
        if (run == reference.scenarios.end()) {
            gaps.push_back("the session's run has no scenario \"" + scenario.name + "\"");
            continue;
        }
        const int steps = static_cast<int>(scenario.steps.size());
        const int ran = static_cast<int>(run->second.steps.size()) - 1;
        if (run->second.tableSteps != steps || ran != steps)
            gaps.push_back(StepPlace(scenario, 0) + ": the session ran " + std::to_string(ran) +
                           " of its " + std::to_string(steps) + " steps");
        for (int step = 0; step <= std::min(ran, steps); ++step)
            if (!run->second.steps[step].problem.empty())
                gaps.push_back(StepPlace(scenario, step) +
                               ": the session cannot do it: " + run->second.steps[step].problem);
    }
    for (const std::string& name : reference.order) {
        bool inTable = false;
        for (const Scenario& scenario : table)
            inTable = inTable || scenario.name == name;
        if (!inTable) gaps.push_back("the session ran \"" + name + "\", which the table has not");
    }
    return gaps;
}

}  // namespace vnk::scenarios
