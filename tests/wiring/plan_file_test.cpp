// The plan file beside a configuration: what it keeps, and what it refuses and why.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "plan_entries.h"
#include "plan_file.h"
#include "plan_warnings.h"
#include "test_support.h"
#include "wiring_texts.h"

namespace vnk::wiring {
namespace {

WiringPlan FullPlan() {
    WiringPlan plan;
    plan.volts = 24;
    plan.unit = LengthUnit::Feet;
    plan.feeds[0] = Feed(4.5, true);
    plan.feeds[1] = Feed(12, false, {{"gland", "\"aft\""}});
    plan.outputs[0] = Entry("Light bar", 20, 13.1);
    plan.outputs[5] = Entry("Pompe de cale \u00e0 \"eau\"", 0, std::nullopt, true);
    plan.outputs[11] = Entry("Winch", 200, 0.1, false, true);
    plan.outputs[23] =
        Entry("", 12.5, std::nullopt, false, false, {{"colour", "{\"wire\":[\"red\",2]}"}});
    plan.extra = {{"installer", "\"J. Doe\""}};
    return plan;
}

TEST(PlanFile, RoundTripIsByteStable) {
    const WiringPlan plan = FullPlan();
    const std::string text = PlanText(plan);
    WiringPlan read;
    ASSERT_EQ(ParsePlan(text, read), "");
    EXPECT_EQ(read, plan);
    EXPECT_EQ(PlanText(read), text);
    // An empty plan too.
    WiringPlan empty;
    ASSERT_EQ(ParsePlan(PlanText(WiringPlan()), empty), "");
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(PlanText(empty), PlanText(WiringPlan()));
}

TEST(PlanFile, WritesTheDocumentedShape) {
    WiringPlan plan;
    plan.feeds[0] = Feed(1.5);
    plan.outputs[0] = Entry("Light bar", 20, 4);
    EXPECT_EQ(PlanText(plan),
              "{\"version\": 1, \"volts\": 12, \"unit\": \"m\",\n"
              " \"feeds\": [{\"run\": 1.5, \"engineSpace\": false}],\n"
              " \"outputs\": {\n"
              "  \"High 1\": {\"name\": \"Light bar\", \"load\": 20, \"run\": 4, \"critical\": "
              "false, \"engineSpace\": false}\n"
              " }}\n");
}

TEST(PlanFile, ReadsTheDocumentedExampleAndKeepsUnknownMembers) {
    const std::string text =
        R"({"version": 1, "volts": 12, "unit": "m", "made by": {"tool": [1, 2]},
     "feeds": [{"run": 1.5, "engineSpace": false, "note": null}],
     "outputs": {"High 1": {"name": "  Light bar ", "load": 20, "run": 4, "critical": false,
                            "engineSpace": false, "colour": "red"}}})";
    WiringPlan plan;
    ASSERT_EQ(ParsePlan(text, plan), "");
    EXPECT_EQ(plan.outputs[0].name, "Light bar");
    EXPECT_EQ(plan.outputs[0].load, 20);
    EXPECT_EQ(plan.outputs[0].run, 4);
    EXPECT_EQ(plan.feeds[0].run, 1.5);
    EXPECT_FALSE(plan.feeds[1].run);
    const std::string written = PlanText(plan);
    EXPECT_NE(written.find("\"made by\": {\"tool\":[1,2]}"), std::string::npos) << written;
    EXPECT_NE(written.find("\"note\": null"), std::string::npos) << written;
    EXPECT_NE(written.find("\"colour\": \"red\""), std::string::npos) << written;
    WiringPlan again;
    ASSERT_EQ(ParsePlan(written, again), "");
    EXPECT_EQ(again, plan);
    EXPECT_EQ(PlanText(again), written);
}

struct Refused {
    const char* name;
    std::string text;
    const char* reason;
};

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(PlanFile, RefusesWhatIsNotAPlanWithTheReason) {
    const Refused cases[] = {
        {"Empty", "", "not JSON"},
        {"Damaged", R"({"version": 1, "outputs": {"High 1": {"load": 2)", "not JSON"},
        {"TextAfter", R"({"version": 1} x)", "not JSON"},
        {"NulByte", std::string("{\"version\": 1}\0", 15), "not JSON"},
        {"Foreign", R"({"systemSettings": {"twoModules": 1}})", "not a wiring plan"},
        {"List", "[1, 2]", "not a wiring plan"},
        {"VersionText", R"({"version": "1"})", "not a wiring plan"},
        {"Newer", R"({"version": 2})", "version 2"},
        {"Volts", R"({"version": 1, "volts": 13})", "volts: expected 12 or 24"},
        {"Unit", R"({"version": 1, "unit": "yd"})", "unit: expected \"m\" or \"ft\""},
        {"ThreeFeeds", R"({"version": 1, "feeds": [{}, {}, {}]})", "feeds: more than 2"},
        {"FeedRun", R"({"version": 1, "feeds": [{"run": -1}]})", "feeds[0].run: A run is"},
        {"UnknownOutput", R"({"version": 1, "outputs": {"High 13": {}}})",
         "outputs: no output is called \"High 13\""},
        {"OutputByIndex", R"({"version": 1, "outputs": {"0": {}}})", "no output is called \"0\""},
        {"LongName",
         R"({"version": 1, "outputs": {"Low 2": {"name": "12345678901234567890123456789012345678901"}}})",
         "outputs.Low 2.name: A name has at most 40 characters."},
        {"ControlInName", R"({"version": 1, "outputs": {"Low 2": {"name": "a\tb"}}})",
         "control characters"},
        {"NameNumber", R"({"version": 1, "outputs": {"Low 2": {"name": 5}}})", "expected text"},
        {"LoadAbove", R"({"version": 1, "outputs": {"High 1": {"load": 200.5}}})",
         "outputs.High 1.load: A load is 0 to 200 A."},
        {"LoadBelow", R"({"version": 1, "outputs": {"High 1": {"load": -0.1}}})", "A load is"},
        {"LoadText", R"({"version": 1, "outputs": {"High 1": {"load": "5"}}})",
         "load: expected a number"},
        {"RunZero", R"({"version": 1, "outputs": {"High 1": {"run": 0}}})", "A run is"},
        {"Critical", R"({"version": 1, "outputs": {"High 1": {"critical": 1}}})",
         "critical: expected true or false"},
        {"TwiceTheSameOutput", R"({"version": 1, "outputs": {"High 1": {}, "High 1": {}}})",
         "\"High 1\" is given twice"},
        {"TwiceTheSameKey", R"({"version": 1, "volts": 12, "volts": 24})", "given twice"},
        {"TooDeep", "{\"version\": 1, \"x\": " + Nested(40) + "}", "nested more than 32"},
        {"Oversized", "{\"version\": 1}" + std::string(kMaxPlanFileBytes, ' '), "larger than"},
    };
    for (const Refused& c : cases) {
        WiringPlan plan;
        plan.outputs[3].name = "kept";
        const std::string reason = ParsePlan(c.text, plan);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(plan.outputs[3].name, "kept") << c.name;
    }
}

TEST(PlanFile, ExtraMembersMayNestUpToTheBound) {
    WiringPlan plan;
    EXPECT_EQ(ParsePlan("{\"version\": 1, \"x\": " + Nested(30) + "}", plan), "");
}

TEST(PlanFile, SitsBesideTheConfiguration) {
    EXPECT_EQ(PlanPathFor("/a/boat.vnk"), "/a/boat.wiring.json");
    EXPECT_EQ(PlanPathFor("boat.VNK"), "boat.wiring.json");
    EXPECT_EQ(PlanPathFor("/a/b.c/boat"), "/a/b.c/boat.wiring.json");
}

TEST(PlanFile, ReadsFilesBoundedAndSaysWhy) {
    testing::TempDir dir;
    WiringPlan plan;
    EXPECT_EQ(ReadPlanFile(dir / "absent.wiring.json", plan).outcome,
              PlanFileRead::Outcome::Absent);
    EXPECT_EQ(ReadPlanFile(dir.path(), plan).outcome, PlanFileRead::Outcome::Refused);

    const WiringPlan full = FullPlan();
    std::ofstream(dir / "good.wiring.json", std::ios::binary) << PlanText(full);
    ASSERT_EQ(ReadPlanFile(dir / "good.wiring.json", plan).outcome, PlanFileRead::Outcome::Read);
    EXPECT_EQ(plan, full);

    std::ofstream(dir / "big.wiring.json", std::ios::binary)
        << PlanText(full) << std::string(kMaxPlanFileBytes, ' ');
    const PlanFileRead big = ReadPlanFile(dir / "big.wiring.json", plan);
    EXPECT_EQ(big.outcome, PlanFileRead::Outcome::Refused);
    EXPECT_NE(big.reason.find("larger than 1 MiB"), std::string::npos) << big.reason;
}

TEST(PlanNames, TrimmedAndBoundedInCharacters) {
    EXPECT_EQ(CheckName("  Light bar  ").name, "Light bar");
    EXPECT_EQ(CheckName("   ").name, "");
    std::string accented;
    for (int k = 0; k < 40; ++k)
        accented += "\u00e9";
    EXPECT_EQ(CheckName(accented).problem, "");
    EXPECT_EQ(CheckName(accented + "e").problem, kNameTooLong);
    EXPECT_EQ(CheckName("a\nb").problem, kNameControlCharacters);
    EXPECT_EQ(CheckName("a\x7f").problem, kNameControlCharacters);
    EXPECT_EQ(CheckName("a\u0085b").problem, kNameControlCharacters);
    EXPECT_EQ(CheckName("a\xff").problem, kNameNotText);
    EXPECT_EQ(CheckName("\xc0\xaf").problem, kNameNotText);  // an overlong "/"
    EXPECT_EQ(CheckName("\U0001F6A4 Bilge").problem, "");
}

}  // namespace
}  // namespace vnk::wiring

namespace vnk::wiring {
namespace {

TEST(PlanWarnings, LoadsAgainstTheLimitTheModulesAllow) {
    SystemConfiguration configuration;
    configuration.systemSettings.currentLimitStep = 20;  // stored, but one module allows 180 A
    EXPECT_EQ(LimitAmps(configuration), 180);
    configuration.systemSettings.twoModules = 1;
    EXPECT_EQ(LimitAmps(configuration), 280);

    configuration.systemSettings.currentLimitStep = 0;
    configuration.buttonPadSettings.buttonPages[0][0].drivesOutput[7] = 1;  // High 8
    WiringPlan plan;
    plan.outputs[0].load = 50;
    plan.outputs[7].load = 40;
    plan.outputs[19].load = 7.5;  // Low 8
    EXPECT_EQ(SetLoadSum(configuration, plan), 97.5);
    const std::vector<KeyOverLimit> keys = KeysOverLimit(configuration, plan);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].page, 1);
    EXPECT_EQ(keys[0].button, 1);
    EXPECT_EQ(keys[0].amps, 90);
    // With one module High 8 and Low 8 are not there.
    configuration.systemSettings.twoModules = 0;
    EXPECT_EQ(SetLoadSum(configuration, plan), 50);
    EXPECT_TRUE(KeysOverLimit(configuration, plan).empty());
}

}  // namespace
}  // namespace vnk::wiring
