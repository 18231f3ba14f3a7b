// The wiring plan in the editing session: its edits as undo steps, and its file beside the
// configuration's.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "editing_session.h"
#include "editor_texts.h"
#include "number_text.h"
#include "plan_file.h"
#include "safe_file_writer.h"
#include "wiring_texts.h"

namespace vnk::editor {
namespace {

namespace fs = std::filesystem;

// Merge keys of the plan's fields, apart from the Outputs page's lists.
enum PlanField { kName, kLoad, kRun, kCritical, kEngineSpace, kFeedRun, kFeedEngineSpace };
constexpr int kPlanMergeBase = 10'000;
int PlanMergeKey(PlanField field, int index) {
    return kPlanMergeBase + 100 * field + index;
}

bool ValidOutput(int output) {
    return output >= 0 && output < wiring::kPlanOutputCount;
}

bool ValidFeed(int feed) {
    return feed >= 0 && feed < wiring::kFeedCount;
}

double RoundedLength(double length) {
    return std::round(length * 100) / 100;
}

// Thrown from inside the configuration's save when the plan could not be written, so that the
// configuration's temporary file goes and the old file stays.
struct PlanNotWritten {};

}  // namespace

Change EditingSession::editPlan(const Place& place, int mergeKey,
                                const std::function<void(wiring::WiringPlan&)>& change) {
    wiring::WiringPlan edited = plan_;
    change(edited);
    if (edited == plan_) return {};
    Step step;
    step.parts = kWiring;
    step.place = place;
    step.mergeKey = mergeKey;
    step.before = Settings::Of(configuration_);
    step.after = step.before;
    step.plan = PlanStep{plan_, edited};
    const bool wasModified = isModified();
    plan_ = std::move(edited);
    followPlanLoads(step.plan->before);
    history_.push(std::move(step));
    Change result;
    result.parts = kWiring;
    result.history = true;
    return modifiedAfter(wasModified, result);
}

Outcome EditingSession::setOutputName(int output, std::string_view name) {
    if (!ValidOutput(output)) return {};
    wiring::NameCheck check = wiring::CheckName(name);
    if (!check.problem.empty()) return {{}, check.problem, 0};
    return {editPlan({.tab = Tab::Outputs, .output = output}, PlanMergeKey(kName, output),
                     [&](wiring::WiringPlan& p) { p.outputs[output].name = check.name; }),
            {},
            0};
}

Outcome EditingSession::setOutputLoad(int output, std::optional<double> amps) {
    if (!ValidOutput(output)) return {};
    if (amps)
        if (std::string problem = wiring::LoadProblem(*amps); !problem.empty())
            return {{}, problem, 0};
    return {editPlan({.tab = Tab::Outputs, .output = output}, PlanMergeKey(kLoad, output),
                     [&](wiring::WiringPlan& p) { p.outputs[output].load = amps; }),
            {},
            0};
}

Outcome EditingSession::setOutputRun(int output, std::optional<double> run) {
    if (!ValidOutput(output)) return {};
    if (run)
        if (std::string problem = wiring::RunProblem(*run); !problem.empty())
            return {{}, problem, 0};
    return {editPlan({.tab = Tab::Outputs, .output = output}, PlanMergeKey(kRun, output),
                     [&](wiring::WiringPlan& p) { p.outputs[output].run = run; }),
            {},
            0};
}

Change EditingSession::setOutputCritical(int output, bool critical) {
    if (!ValidOutput(output)) return {};
    return editPlan({.tab = Tab::Outputs, .output = output}, PlanMergeKey(kCritical, output),
                    [&](wiring::WiringPlan& p) { p.outputs[output].critical = critical; });
}

Change EditingSession::setOutputEngineSpace(int output, bool engineSpace) {
    if (!ValidOutput(output)) return {};
    return editPlan({.tab = Tab::Outputs, .output = output}, PlanMergeKey(kEngineSpace, output),
                    [&](wiring::WiringPlan& p) { p.outputs[output].engineSpace = engineSpace; });
}

Outcome EditingSession::setFeedRun(int feed, std::optional<double> run) {
    if (!ValidFeed(feed)) return {};
    if (run)
        if (std::string problem = wiring::RunProblem(*run); !problem.empty())
            return {{}, problem, 0};
    return {editPlan({.tab = Tab::Units}, PlanMergeKey(kFeedRun, feed),
                     [&](wiring::WiringPlan& p) { p.feeds[feed].run = run; }),
            {},
            0};
}

Change EditingSession::setFeedEngineSpace(int feed, bool engineSpace) {
    if (!ValidFeed(feed)) return {};
    return editPlan({.tab = Tab::Units}, PlanMergeKey(kFeedEngineSpace, feed),
                    [&](wiring::WiringPlan& p) { p.feeds[feed].engineSpace = engineSpace; });
}

Outcome EditingSession::setSupplyVolts(int volts) {
    if (volts != 12 && volts != 24) return {{}, "The supply is 12 V or 24 V.", 0};
    return {
        editPlan({.tab = Tab::Units}, -1, [&](wiring::WiringPlan& p) { p.volts = volts; }), {}, 0};
}

Change EditingSession::setLengthUnit(wiring::LengthUnit unit) {
    return editPlan({.tab = Tab::Units}, -1, [&](wiring::WiringPlan& p) {
        if (p.unit == unit) return;
        const auto convert = [&](std::optional<double>& run) {
            if (!run) return;
            const double converted = unit == wiring::LengthUnit::Feet
                                         ? *run / wiring::kMetresPerFoot
                                         : *run * wiring::kMetresPerFoot;
            // A run typed as 0.01 ft stays more than nothing.
            run = std::max(RoundedLength(converted), 0.01);
        };
        for (wiring::FeedPlan& feed : p.feeds)
            convert(feed.run);
        for (wiring::OutputPlan& output : p.outputs)
            convert(output.run);
        p.unit = unit;
    });
}

Outcome EditingSession::takePlanText(std::string_view text) {
    wiring::WiringPlan read;
    if (std::string refusal = wiring::ParsePlan(text, read); !refusal.empty())
        return {{}, refusal, 2};
    plan_ = std::move(read);
    planRefusal_.clear();
    planFileThere_ = true;
    restartTryItLoads();
    Change change;
    change.parts = kWiring;
    return {change, {}, 0};
}

Outcome EditingSession::takePlanFile(const std::string& fileName, std::string_view text) {
    Outcome taken = takePlanText(text);
    if (taken.refusal.empty()) return taken;
    planRefusal_ = fileName + ": " + taken.refusal;
    refusedPlanPath_ = fileName;
    taken.refusal = planRefusal_;
    return taken;
}

Change EditingSession::takeTryItLoadsRecord(const std::string& record) {
    // Read as TryIt::restoreLoads reads it: a field that is not a number stands for 5 A.
    constexpr double kTryItDefault = sim::kStartLoad / 1000.0;
    std::size_t at = 0;
    bool taken = false;
    for (int o = 0; o < wiring::kPlanOutputCount && at <= record.size(); ++o) {
        const std::size_t end = std::min(record.find(',', at), record.size());
        const std::string field = record.substr(at, end - at);
        at = end + 1;
        char* stop = nullptr;
        const double amps = std::strtod(field.c_str(), &stop);
        if (field.empty() || !stop || *stop != '\0' || amps == kTryItDefault) continue;
        if (plan_.outputs[o].load || !wiring::LoadProblem(amps).empty()) continue;
        plan_.outputs[o].load = amps;
        taken = true;
    }
    restartTryItLoads();
    Change change;
    if (taken) change.parts = kWiring;
    return change;
}

void EditingSession::restartTryItLoads() {
    std::string record;
    for (int o = 0; o < wiring::kPlanOutputCount; ++o) {
        if (o) record += ',';
        record += wiring::ShortestText(plan_.outputs[o].load.value_or(sim::kStartLoad / 1000.0));
    }
    tryIt_.restoreLoads(record);
}

void EditingSession::followPlanLoads(const wiring::WiringPlan& before) {
    for (int o = 0; o < wiring::kPlanOutputCount; ++o)
        if (plan_.outputs[o].load != before.outputs[o].load)
            tryIt_.setLoad(o, plan_.outputs[o].load.value_or(sim::kStartLoad / 1000.0));
}

void EditingSession::readPlanBeside(const std::string& path) {
    const fs::path planPath = wiring::PlanPathFor(path);
    wiring::WiringPlan read;
    const wiring::PlanFileRead result = wiring::ReadPlanFile(planPath, read);
    if (result.outcome == wiring::PlanFileRead::Outcome::Read) {
        plan_ = std::move(read);
        planFileThere_ = true;
        restartTryItLoads();
    }
    if (result.outcome == wiring::PlanFileRead::Outcome::Refused) {
        planRefusal_ = planPath.filename().string() + ": " + result.reason;
        refusedPlanPath_ = planPath.string();
    }
}

FileResult EditingSession::saveWithPlan(const std::string& path) {
    const fs::path planPath = wiring::PlanPathFor(path);
    std::error_code error;
    const bool planThere = fs::symlink_status(planPath, error).type() != fs::file_type::not_found;
    if (!planThere && plan_.empty())
        return SaveToFile(configuration_, path, saveSeams_.configuration);
    const bool refusedThere =
        planThere && !refusedPlanPath_.empty() && fs::equivalent(planPath, refusedPlanPath_, error);
    if (refusedThere) {
        if (plan_.empty()) return SaveToFile(configuration_, path, saveSeams_.configuration);
        return {2, PlanNotOverwrittenReason(planPath.filename().string())};
    }
    // Both temporary files are complete before either is renamed: the plan's rename comes
    // just before the configuration's, so a failure before it leaves both files as they were.
    const std::string text = wiring::PlanText(plan_);
    FileResult planResult;
    bool planWritten = false;
    WriterSeams seams = saveSeams_.configuration;
    seams.beforeRename = [&](const fs::path& temporary) {
        planResult = ReplaceFile(
            planPath,
            [&](std::vector<std::uint8_t>& bytes) {
                bytes.assign(text.begin(), text.end());
                return std::string();
            },
            saveSeams_.plan);
        if (!planResult.ok()) throw PlanNotWritten{};
        planWritten = true;
        if (saveSeams_.configuration.beforeRename) saveSeams_.configuration.beforeRename(temporary);
    };
    try {
        FileResult result = SaveToFile(configuration_, path, seams);
        if (!result.ok() && planWritten)
            result.reason = PlanSavedConfigurationNotReason(result.reason);
        // A plan written where the refused one was: that one had gone, and this is the plan now.
        if (result.ok() && !refusedPlanPath_.empty() &&
            fs::equivalent(planPath, refusedPlanPath_, error))
            refusedPlanPath_.clear();
        return result;
    } catch (const PlanNotWritten&) {
        return {planResult.code, planPath.filename().string() + ": " + planResult.reason};
    }
}

Outcome EditingSession::setOutputPlanText(int output, std::string_view field,
                                          std::string_view typed) {
    if (field == "name") return setOutputName(output, typed);
    const wiring::TypedNumber number = wiring::ReadTypedNumber(typed);
    if (!number.read) return {{}, std::string(wiring::kNumberNotRead), 0};
    if (field == "load") return setOutputLoad(output, number.value);
    if (field == "run") return setOutputRun(output, number.value);
    return {};
}

Change EditingSession::setOutputPlanCheck(int output, std::string_view field, bool checked) {
    if (field == "critical") return setOutputCritical(output, checked);
    if (field == "engineSpace") return setOutputEngineSpace(output, checked);
    return {};
}

Outcome EditingSession::setFeedRunText(int feed, std::string_view typed) {
    const wiring::TypedNumber number = wiring::ReadTypedNumber(typed);
    if (!number.read) return {{}, std::string(wiring::kNumberNotRead), 0};
    return setFeedRun(feed, number.value);
}

Outcome EditingSession::chooseWiringEntry(std::string_view field, int index) {
    if (index < 0 || index > 1) return {};
    if (field == "volts") return setSupplyVolts(index == 0 ? 12 : 24);
    if (field == "unit")
        return {setLengthUnit(index == 0 ? wiring::LengthUnit::Metres : wiring::LengthUnit::Feet),
                {},
                0};
    if (field == "lead" && metricFirst_ != (index == 1)) {
        metricFirst_ = index == 1;
        Change change;
        change.parts = kWiring;
        return {change, {}, 0};
    }
    return {};
}

std::optional<std::string> EditingSession::planTextToSave() const {
    if (plan_.empty() && !planFileThere_) return std::nullopt;
    return wiring::PlanText(plan_);
}

wiring::WiringPlan EditingSession::freshPlan() const {
    wiring::WiringPlan plan;
    plan.unit = defaultUnit_;
    return plan;
}

void EditingSession::setDefaultLengthUnit(wiring::LengthUnit unit) {
    defaultUnit_ = unit;
    // A new document with nothing typed takes it at once; a plan read from a file, or one the
    // history holds, keeps its own unit.
    if (!planFileThere_ && plan_.empty() && !canUndo() && !canRedo()) plan_.unit = unit;
}

}  // namespace vnk::editor
