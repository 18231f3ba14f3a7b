// What `vnk diff` says about two plans: each setting of the plan in the editor's words.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plan_differences.h"
#include "plan_entries.h"

namespace vnk::wiring {
namespace {

std::vector<std::string> Lines(const std::vector<Difference>& differences) {
    std::vector<std::string> lines;
    for (const Difference& d : differences)
        lines.push_back(d.Line());
    return lines;
}

TEST(PlanDifferences, EachSettingInTheEditorsWords) {
    WiringPlan base;
    base.outputs[0] = Entry("Light bar", 20, 4);
    base.feeds[0] = Feed(1.5);
    const struct {
        const char* name;
        bool twoModulesB;
        std::function<void(WiringPlan&)> change;
        std::vector<std::string> lines;
    } cases[] = {
        {"nothing", false, [](WiringPlan&) {}, {}},
        {"members the plan does not know",
         false,
         [](WiringPlan& p) {
             p.extra = {{"installer", "\"J. Doe\""}};
             p.outputs[0].extra = {{"colour", "\"red\""}};
         },
         {}},
        {"a name typed",
         false,
         [](WiringPlan& p) { p.outputs[1].name = "Bilge blower"; },
         {"High 2: name \"\" -> \"Bilge blower\""}},
        {"a name changed",
         false,
         [](WiringPlan& p) { p.outputs[0].name = "Spot lights"; },
         {"High 1: name \"Light bar\" -> \"Spot lights\""}},
        {"a load changed",
         false,
         [](WiringPlan& p) { p.outputs[0].load = 12.5; },
         {"High 1: load 20 A -> 12.5 A"}},
        {"a load cleared",
         false,
         [](WiringPlan& p) { p.outputs[0].load.reset(); },
         {"High 1: load 20 A -> not set"}},
        {"a load of 0 A is set",
         false,
         [](WiringPlan& p) { p.outputs[14].load = 0; },
         {"Low 3: load not set -> 0 A"}},
        {"a run",
         false,
         [](WiringPlan& p) { p.outputs[0].run = 6.25; },
         {"High 1: run 4 m -> 6.25 m"}},
        {"critical",
         false,
         [](WiringPlan& p) { p.outputs[0].critical = true; },
         {"High 1: critical (3 %) no -> yes"}},
        {"engine space",
         false,
         [](WiringPlan& p) { p.outputs[17].engineSpace = true; },
         {"Low 6: engine space no -> yes"}},
        {"supply volts", false, [](WiringPlan& p) { p.volts = 24; }, {"supply: 12 V -> 24 V"}},
        {"the unit, runs as typed",
         false,
         [](WiringPlan& p) { p.unit = LengthUnit::Feet; },
         {"lengths in: metres -> feet", "High 1: run 4 m -> 4 ft", "Feed: run 1.5 m -> 1.5 ft"}},
        {"the feed's run",
         false,
         [](WiringPlan& p) { p.feeds[0].run.reset(); },
         {"Feed: run 1.5 m -> not set"}},
        {"the feed's engine space",
         false,
         [](WiringPlan& p) { p.feeds[0].engineSpace = true; },
         {"Feed: engine space no -> yes"}},
        {"outputs and feed a one-module system lacks",
         false,
         [](WiringPlan& p) {
             p.outputs[6].name = "Spare";
             p.feeds[1].run = 2;
         },
         {"High 7: name \"\" -> \"Spare\" (not in use)",
          "Feed 2: run not set -> 2 m (not in use)"}},
        {"in use when either has two modules",
         true,
         [](WiringPlan& p) {
             p.outputs[23].load = 3;
             p.feeds[1].engineSpace = true;
         },
         {"Low 12: load not set -> 3 A", "Feed 2: engine space no -> yes"}},
        {"in the order of the settings",
         false,
         [](WiringPlan& p) {
             p.feeds[0].engineSpace = true;
             p.outputs[12].critical = true;
             p.outputs[0].name = "";
             p.volts = 24;
         },
         {"supply: 12 V -> 24 V", "High 1: name \"Light bar\" -> \"\"",
          "Low 1: critical (3 %) no -> yes", "Feed: engine space no -> yes"}},
    };
    for (const auto& c : cases) {
        SystemConfiguration a;
        SystemConfiguration b;
        b.systemSettings.twoModules = c.twoModulesB ? 1 : 0;
        WiringPlan changed = base;
        c.change(changed);
        EXPECT_EQ(Lines(ComparePlans(a, base, b, changed)), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace vnk::wiring
