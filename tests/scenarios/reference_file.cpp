#include "reference_file.h"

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
            if (!result.problem.empty()) line["problem"] = result.problem;
            out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        }
    }
}

std::map<std::string, std::vector<StepResult>> ReadReference(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read the session's reference " + path.string());
    std::map<std::string, std::vector<StepResult>> runs;
    std::string text;
    int number = 0;
    while (std::getline(file, text)) {
        ++number;
        if (text.empty()) continue;
        try {
            const Json line = Json::parse(text);
            std::vector<StepResult>& steps = runs[line.at("scenario").get<std::string>()];
            if (line.at("step").get<std::size_t>() != steps.size())
                throw std::runtime_error("steps out of order");
            StepResult result;
            for (const auto& [field, value] : line.at("observed").items())
                result.observed.set(field, value.get<std::string>());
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
    return runs;
}

}  // namespace vnk::scenarios
