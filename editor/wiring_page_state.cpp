// What the wiring plan shows: the selected output's part on the Outputs page, and the Wiring
// view of the whole system.
#include "editing_session.h"
#include "number_text.h"
#include "plan_sizing.h"
#include "plan_table.h"
#include "plan_warnings.h"
#include "setting_names.h"
#include "wiring_texts.h"

namespace vnk::editor {
namespace {

std::string Text(std::optional<double> value) {
    return value ? wiring::ShortestText(*value) : std::string();
}

PlanTextField Field(std::string field, std::string label, std::string text,
                    std::string_view placeholder) {
    return {std::move(field), std::move(label), std::move(text), std::string(placeholder)};
}

// "12 AWG (4 mm²)", or the metric size first when the user leads with it.
std::string WireText(const wiring::CircuitSizing& sizing, bool metricFirst) {
    const std::string awg = wiring::AwgText(sizing);
    const std::string metric = wiring::MetricText(sizing);
    return metricFirst ? metric + " (" + awg + ")" : awg + " (" + metric + ")";
}

std::string Line(std::string_view label, const std::string& text) {
    return std::string(label) + ": " + text;
}

}  // namespace

OutputPlanState EditingSession::outputPlan(int output) const {
    const wiring::OutputPlan& entry = plan_.outputs[output];
    const std::string outputName = OutputName(output);
    const std::string unit(wiring::kUnitSymbols[static_cast<int>(plan_.unit)]);
    OutputPlanState state;
    state.output = output;
    state.heading = wiring::OutputPlanHeading(outputName);
    state.fields = {
        Field("name", std::string(wiring::kPlanNameLabel), entry.name,
              wiring::kPlanNamePlaceholder),
        Field("load", std::string(wiring::kPlanLoadLabel), Text(entry.load), wiring::kNotSetText),
        Field("run", wiring::RunLabel(unit), Text(entry.run), wiring::kNotSetText)};
    state.checks = {{"critical", std::string(wiring::kPlanCriticalLabel), entry.critical},
                    {"engineSpace", std::string(wiring::kPlanEngineSpaceLabel), entry.engineSpace}};
    state.resultsName = wiring::OutputPlanResultsName(outputName);
    const wiring::CircuitSizing s = wiring::SizeOutput(plan_, output);
    state.sized = s.sized();
    if (!s.sized()) {
        state.results.push_back(std::string(wiring::kNotSizedText) + ": " +
                                std::string(wiring::NotSizedText(s.why)));
        return state;
    }
    const std::string_view decidedBy = s.decidedBy == wiring::DecidedBy::Current
                                           ? wiring::kByCurrentText
                                           : wiring::kByVoltageDropText;
    const double maxRun = plan_.unit == wiring::LengthUnit::Feet
                              ? s.maxRunFeet
                              : s.maxRunFeet * wiring::kMetresPerFoot;
    state.results = {
        Line(wiring::kWireLine, WireText(s, metricFirst_) + ", " + std::string(wiring::kByText) +
                                    " " + std::string(decidedBy)),
        Line(wiring::kFuseLine, wiring::FuseText(s.fuse)),
        Line(wiring::kDropLine, wiring::RoundedText(s.dropVolts, 2) + " V, " +
                                    wiring::RoundedText(s.dropPercent, 1) + " %; " +
                                    wiring::RoundedText(s.loadVolts, 2) + " V " +
                                    std::string(wiring::kAtTheLoad)),
        Line(wiring::kLossLine, wiring::RoundedText(s.lossWatts, 1) + " W"),
        Line(wiring::kMaxRunLine, wiring::RoundedText(maxRun, 1) + " " + unit),
    };
    return state;
}

WiringViewState EditingSession::wiringView() const {
    const bool two = configuration_.systemSettings.twoModules != 0;
    const int limit = wiring::LimitAmps(configuration_);
    const std::string unit(wiring::kUnitSymbols[static_cast<int>(plan_.unit)]);
    WiringViewState view;
    view.title = std::string(wiring::kWiringTitle);
    view.lists = {
        {"volts",
         std::string(wiring::kSupplyLabel),
         {wiring::kSupplyTexts.begin(), wiring::kSupplyTexts.end()},
         plan_.volts == 24 ? 1 : 0},
        {"unit",
         std::string(wiring::kUnitLabel),
         {wiring::kUnitTexts.begin(), wiring::kUnitTexts.end()},
         plan_.unit == wiring::LengthUnit::Feet ? 1 : 0},
        {"lead",
         std::string(wiring::kLeadLabel),
         {wiring::kLeadTexts.begin(), wiring::kLeadTexts.end()},
         metricFirst_ ? 1 : 0},
    };
    for (int feed = 0; feed < (two ? 2 : 1); ++feed) {
        const std::string name = wiring::FeedName(feed, two);
        view.feeds.push_back(
            {feed,
             name,
             Field("run", wiring::FeedRunLabel(name, unit), Text(plan_.feeds[feed].run),
                   wiring::kNotSetText),
             {"engineSpace", wiring::FeedEngineSpaceLabel(name), plan_.feeds[feed].engineSpace}});
    }
    view.columns.assign(wiring::kPlanColumns.begin(), wiring::kPlanColumns.end());
    // The wire and its metric equivalent swap places when the user leads with the metric size.
    if (metricFirst_) std::swap(view.columns[4], view.columns[5]);
    for (const wiring::PlanLine& line : wiring::PlanLines(configuration_, plan_)) {
        WiringRowState row{line.output, line.feed, wiring::PlanCells(line, configuration_, plan_),
                           line.sizing.sized()};
        if (metricFirst_ && row.sized) std::swap(row.cells[4], row.cells[5]);
        view.rows.push_back(std::move(row));
    }
    view.loadSum = wiring::LoadSumText(wiring::SetLoadSum(configuration_, plan_), limit);
    for (const wiring::KeyOverLimit& key : wiring::KeysOverLimit(configuration_, plan_))
        view.warnings.push_back(wiring::KeyOverLimitText(key.page, key.button, key.amps, limit));
    view.notes = {std::string(wiring::kMethodNote), std::string(wiring::kLoadVoltsNote)};
    view.printText = std::string(wiring::kPrintCommand);
    return view;
}

}  // namespace vnk::editor
