#include "plan_differences.h"

#include <optional>
#include <string>

#include "number_text.h"
#include "plan_table.h"
#include "setting_names.h"
#include "wiring_texts.h"

namespace vnk::wiring {
namespace {

// A label of the pages as a list of changes names it: "Lengths in" as "lengths in".
std::string Lowered(std::string_view label) {
    std::string text(label);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] + 32);
    return text;
}

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string YesNo(bool value) {
    return std::string(value ? kYesText : kNoText);
}

std::string LoadText(const std::optional<double>& amps) {
    return amps ? ShortestText(*amps) + " A" : std::string(kNotSetText);
}

std::string RunText(const std::optional<double>& run, LengthUnit unit) {
    return run ? ShortestText(*run) + " " + std::string(kUnitSymbols[static_cast<int>(unit)])
               : std::string(kNotSetText);
}

class Differences {
  public:
    void Add(const std::string& subject, std::string_view field, const std::string& before,
             const std::string& after, bool inUse = true) {
        if (before == after) return;
        Difference d;
        d.subject = subject;
        d.field = std::string(field);
        d.before = before;
        d.after = after;
        d.inUse = inUse;
        list_.push_back(std::move(d));
    }
    std::vector<Difference> Take() { return std::move(list_); }

  private:
    std::vector<Difference> list_;
};

}  // namespace

std::vector<Difference> ComparePlans(const SystemConfiguration& a, const WiringPlan& planA,
                                     const SystemConfiguration& b, const WiringPlan& planB) {
    const bool twoA = a.systemSettings.twoModules != 0;
    const bool twoB = b.systemSettings.twoModules != 0;
    Differences differences;
    // The fields by the Wiring view's columns and the Outputs page's choices.
    const std::string name = Lowered(kPlanColumns[1]);
    const std::string load = Lowered(kPlanColumns[2]);
    const std::string run = Lowered(kPlanColumns[3]);
    differences.Add(Lowered(kSupplyLabel), "", std::to_string(planA.volts) + " V",
                    std::to_string(planB.volts) + " V");
    differences.Add(Lowered(kUnitLabel), "", std::string(kUnitTexts[static_cast<int>(planA.unit)]),
                    std::string(kUnitTexts[static_cast<int>(planB.unit)]));
    for (int k = 0; k < kPlanOutputCount; ++k) {
        const OutputPlan& x = planA.outputs[k];
        const OutputPlan& y = planB.outputs[k];
        const std::string subject = OutputName(k);
        const bool inUse = OutputInUse(k, twoA) || OutputInUse(k, twoB);
        differences.Add(subject, name, Quoted(x.name), Quoted(y.name), inUse);
        differences.Add(subject, load, LoadText(x.load), LoadText(y.load), inUse);
        differences.Add(subject, run, RunText(x.run, planA.unit), RunText(y.run, planB.unit),
                        inUse);
        differences.Add(subject, kCriticalText, YesNo(x.critical), YesNo(y.critical), inUse);
        differences.Add(subject, kEngineSpaceText, YesNo(x.engineSpace), YesNo(y.engineSpace),
                        inUse);
    }
    for (int feed = 0; feed < kFeedCount; ++feed) {
        const FeedPlan& x = planA.feeds[feed];
        const FeedPlan& y = planB.feeds[feed];
        // Named as the configuration with more modules names it; the second feed always has
        // its number.
        const std::string subject = FeedName(feed, twoA || twoB || feed > 0);
        const bool inUse = feed == 0 || twoA || twoB;
        differences.Add(subject, run, RunText(x.run, planA.unit), RunText(y.run, planB.unit),
                        inUse);
        differences.Add(subject, kEngineSpaceText, YesNo(x.engineSpace), YesNo(y.engineSpace),
                        inUse);
    }
    return differences.Take();
}

}  // namespace vnk::wiring
