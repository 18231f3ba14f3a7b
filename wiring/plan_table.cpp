#include "plan_table.h"

#include <algorithm>

#include "number_text.h"
#include "plan_warnings.h"
#include "setting_names.h"
#include "sheet_content.h"
#include "wire_tables.h"
#include "wiring_texts.h"

namespace vnk::wiring {

std::string_view NotSizedText(NotSized why) {
    switch (why) {
        case NotSized::NoLoad:
            return kNoLoadText;
        case NotSized::NoRun:
            return kNoRunText;
        case NotSized::TooLong:
            return kTooLongText;
        case NotSized::TooMuchCurrent:
            return kTooMuchCurrentText;
        case NotSized::None:
            break;
    }
    return "";
}

std::string FuseText(int fuse) {
    const Fuse& f = kFuses[fuse];
    std::string text =
        ShortestText(f.amps) + " A " + std::string(kFuseTypeTexts[static_cast<int>(f.type)]);
    if (f.colour != FuseColour::None)
        text += ", " + std::string(kFuseColourTexts[static_cast<int>(f.colour)]);
    return text;
}

std::string AwgText(const CircuitSizing& sizing) {
    return std::string(kWireSizes[sizing.wire].awg) + " AWG";
}

std::string MetricText(const CircuitSizing& sizing) {
    return ShortestText(sizing.metricSize) + " mm\u00b2";
}

namespace {

// Characters, not bytes, so that names in any script line up.
std::size_t Width(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string FeedName(int feed, bool twoModules) {
    return std::string(kFeedName) + (twoModules ? " " + std::to_string(feed + 1) : "");
}

std::vector<PlanLine> PlanLines(const SystemConfiguration& configuration, const WiringPlan& plan) {
    const bool two = configuration.systemSettings.twoModules != 0;
    std::vector<PlanLine> lines;
    for (const int output : SheetOutputs(two))
        lines.push_back({.output = output, .sizing = SizeOutput(plan, output)});
    for (int feed = 0; feed < (two ? 2 : 1); ++feed)
        lines.push_back({.feed = feed, .sizing = SizeFeed(plan, feed, LimitAmps(configuration))});
    return lines;
}

std::vector<std::string> PlanCells(const PlanLine& line, const SystemConfiguration& configuration,
                                   const WiringPlan& plan) {
    const bool two = configuration.systemSettings.twoModules != 0;
    const std::string unit(kUnitSymbols[static_cast<int>(plan.unit)]);
    std::vector<std::string> cells(kPlanColumns.size());
    std::optional<double> run;
    if (line.output >= 0) {
        const OutputPlan& entry = plan.outputs[line.output];
        cells[0] = OutputName(line.output);
        cells[1] = entry.name;
        cells[2] = entry.load ? ShortestText(*entry.load) + " A" : std::string(kNotSetText);
        run = entry.run;
    } else {
        cells[0] = FeedName(line.feed, two);
        cells[2] = std::to_string(FeedAmps(LimitAmps(configuration))) + " A";
        run = plan.feeds[line.feed].run;
    }
    cells[3] = run ? ShortestText(*run) + " " + unit : std::string(kNotSetText);
    const CircuitSizing& s = line.sizing;
    if (!s.sized()) {
        cells[4] = std::string(kNotSizedText) + ": " + std::string(NotSizedText(s.why));
        return cells;
    }
    cells[4] = AwgText(s);
    cells[5] = MetricText(s);
    cells[6] = s.decidedBy == DecidedBy::Current ? kByCurrentText : kByVoltageDropText;
    cells[7] = FuseText(s.fuse);
    cells[8] = RoundedText(s.dropVolts, 2) + " V, " + RoundedText(s.dropPercent, 1) + " %";
    cells[9] = RoundedText(s.loadVolts, 2) + " V";
    return cells;
}

std::string PlanTableText(const SystemConfiguration& configuration, const WiringPlan& plan) {
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back(kPlanColumns.begin(), kPlanColumns.end());
    for (const PlanLine& line : PlanLines(configuration, plan))
        rows.push_back(PlanCells(line, configuration, plan));
    std::vector<std::size_t> widths(kPlanColumns.size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], Width(row[c]));
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) line += std::string(widths[c] - Width(row[c]) + 2, ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    }
    text += '\n' + LoadSumText(SetLoadSum(configuration, plan), LimitAmps(configuration)) + '\n';
    for (const KeyOverLimit& key : KeysOverLimit(configuration, plan))
        text += KeyOverLimitText(key.page, key.button, key.amps, LimitAmps(configuration)) + '\n';
    text += std::string(kMethodNote) + '\n' + std::string(kLoadVoltsNote) + '\n';
    return text;
}

}  // namespace vnk::wiring
