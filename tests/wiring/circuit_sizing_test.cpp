// The rules that give each circuit its wire, fuse and drop, held to the published tables and
// to worked examples.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "circuit_sizing.h"
#include "number_text.h"
#include "plan_entries.h"
#include "plan_sizing.h"
#include "wire_tables.h"

namespace vnk::wiring {
namespace {

std::string Awg(int wire) {
    return wire < 0 ? "-" : std::string(kWireSizes[wire].awg);
}

// The wire the drop alone asks for, by current (rows) and length there and back (columns):
// what rule 1 gives for the minimum areas. "-" where even 4/0 drops too much.
struct DropGrid {
    int volts;
    int percent;
    std::vector<std::string> rows;
};

constexpr int kGridLengths[] = {10, 15,  20,  25,  30,  40,  50,  60,  70, 80,
                                90, 100, 110, 120, 130, 140, 150, 160, 170};
constexpr int kGridCurrents[] = {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};

const std::vector<DropGrid> kDropGrids = {
    {12,
     3,
     {
         "18 16 14 12 12 10 10 10 8 8 8 6 6 6 6 6 6 6 6",
         "14 12 10 10 10 8 6 6 6 6 4 4 4 4 2 2 2 2 2",
         "12 10 10 8 8 6 6 4 4 4 2 2 2 2 2 1 1 1 1",
         "10 10 8 6 6 6 4 4 2 2 2 2 1 1 1 0 0 0 2/0",
         "10 8 6 6 6 4 4 2 2 2 1 1 0 0 0 2/0 2/0 2/0 3/0",
         "10 8 6 6 4 4 2 2 1 1 0 0 0 2/0 2/0 3/0 3/0 3/0 3/0",
         "8 6 6 4 4 2 2 1 0 0 2/0 2/0 3/0 3/0 3/0 4/0 4/0 4/0 4/0",
         "6 6 4 4 2 2 1 0 2/0 2/0 3/0 3/0 4/0 4/0 4/0 - - - -",
         "6 4 4 2 2 1 0 2/0 3/0 3/0 4/0 4/0 4/0 - - - - - -",
         "6 4 2 2 1 0 2/0 3/0 3/0 4/0 4/0 - - - - - - - -",
         "6 4 2 2 1 0 2/0 3/0 4/0 4/0 - - - - - - - - -",
         "4 2 2 1 0 2/0 3/0 4/0 4/0 - - - - - - - - - -",
         "4 2 2 1 0 2/0 3/0 4/0 - - - - - - - - - - -",
     }},
    {12,
     10,
     {
         "18 18 18 18 18 16 16 14 14 14 12 12 12 12 12 10 10 10 10",
         "18 18 16 16 14 14 12 12 10 10 10 10 8 8 8 8 8 8 6",
         "18 16 14 14 12 12 10 10 8 8 8 8 8 6 6 6 6 6 6",
         "16 14 14 12 12 10 10 8 8 8 6 6 6 6 6 6 4 4 4",
         "16 14 12 12 10 10 8 8 6 6 6 6 6 4 4 4 4 4 2",
         "14 12 12 10 10 8 8 6 6 6 6 4 4 4 4 2 2 2 2",
         "14 12 10 10 8 8 6 6 6 4 4 4 2 2 2 2 2 2 2",
         "12 10 10 8 8 6 6 4 4 4 2 2 2 2 2 1 1 1 1",
         "12 10 8 8 6 6 4 4 2 2 2 2 2 1 1 1 0 0 0",
         "10 8 8 6 6 6 4 2 2 2 2 1 1 1 0 0 0 2/0 2/0",
         "10 8 8 6 6 4 4 2 2 2 1 1 0 0 0 2/0 2/0 2/0 2/0",
         "10 8 6 6 6 4 2 2 2 1 1 0 0 0 2/0 2/0 2/0 3/0 3/0",
         "10 8 6 6 4 4 2 2 1 1 0 0 0 2/0 2/0 3/0 3/0 3/0 3/0",
     }},
    {24,
     3,
     {
         "18 18 18 16 16 14 12 12 12 10 10 10 10 10 8 8 8 8 8",
         "18 16 14 12 12 10 10 10 8 8 8 6 6 6 6 6 6 6 6",
         "16 14 12 12 10 10 8 8 6 6 6 6 6 4 4 4 4 4 2",
         "14 12 10 10 10 8 6 6 6 6 4 4 4 4 2 2 2 2 2",
         "12 12 10 10 8 6 6 6 4 4 4 4 2 2 2 2 2 2 1",
         "12 10 10 8 8 6 6 4 4 4 2 2 2 2 2 1 1 1 1",
         "10 10 8 6 6 6 4 4 2 2 2 2 1 1 1 0 0 0 2/0",
         "10 8 6 6 6 4 4 2 2 2 1 1 0 0 0 2/0 2/0 2/0 3/0",
         "10 8 6 6 4 4 2 2 1 1 0 0 0 2/0 2/0 3/0 3/0 3/0 3/0",
         "8 6 6 4 4 2 2 1 1 0 0 2/0 2/0 3/0 3/0 3/0 3/0 4/0 4/0",
         "8 6 6 4 4 2 2 1 0 0 2/0 2/0 3/0 3/0 3/0 4/0 4/0 4/0 4/0",
         "8 6 4 4 2 2 1 0 0 2/0 2/0 3/0 3/0 4/0 4/0 4/0 4/0 - -",
         "6 6 4 4 2 2 1 0 2/0 2/0 3/0 3/0 4/0 4/0 4/0 - - - -",
     }},
    {24,
     10,
     {
         "18 18 18 18 18 18 18 18 16 16 16 16 14 14 14 14 14 14 12",
         "18 18 18 18 18 16 16 14 14 14 12 12 12 12 12 10 10 10 10",
         "18 18 18 16 16 14 14 12 12 12 10 10 10 10 10 8 8 8 8",
         "18 18 16 16 14 14 12 12 10 10 10 10 8 8 8 8 8 8 6",
         "18 16 16 14 14 12 12 10 10 10 8 8 8 8 8 6 6 6 6",
         "18 16 14 14 12 12 10 10 8 8 8 8 8 6 6 6 6 6 6",
         "16 14 14 12 12 10 10 8 8 8 6 6 6 6 6 6 4 4 4",
         "16 14 12 12 10 10 8 8 6 6 6 6 6 4 4 4 4 4 2",
         "14 12 12 10 10 8 8 6 6 6 6 4 4 4 4 2 2 2 2",
         "14 12 10 10 8 8 6 6 6 6 4 4 4 2 2 2 2 2 2",
         "14 12 10 10 8 8 6 6 6 4 4 4 2 2 2 2 2 2 2",
         "12 10 10 8 8 6 6 6 4 4 4 2 2 2 2 2 2 1 1",
         "12 10 10 8 8 6 6 4 4 4 2 2 2 2 2 1 1 1 1",
     }},
};

std::vector<std::string> Cells(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> cells;
    for (std::string cell; in >> cell;)
        cells.push_back(cell);
    return cells;
}

std::string DropWire(int volts, int percent, double amps, double roundTripFeet) {
    const CircuitSizing s = SizeCircuit({.amps = amps,
                                         .runFeet = roundTripFeet / 2,
                                         .volts = volts,
                                         .critical = percent == 3,
                                         .engineSpace = false});
    if (s.why == NotSized::TooLong) return "-";
    EXPECT_TRUE(s.sized());
    return Awg(s.wireByDrop);
}

TEST(CircuitSizing, DropRuleGivesTheTablesFor12And24VoltsAt3And10Percent) {
    for (const DropGrid& grid : kDropGrids) {
        ASSERT_EQ(grid.rows.size(), std::size(kGridCurrents));
        for (std::size_t r = 0; r < grid.rows.size(); ++r) {
            const std::vector<std::string> cells = Cells(grid.rows[r]);
            ASSERT_EQ(cells.size(), std::size(kGridLengths));
            for (std::size_t c = 0; c < cells.size(); ++c)
                EXPECT_EQ(DropWire(grid.volts, grid.percent, kGridCurrents[r], kGridLengths[c]),
                          cells[c])
                    << grid.volts << " V " << grid.percent << " %, " << kGridCurrents[r]
                    << " A over " << kGridLengths[c] << " ft";
        }
    }
}

// The 12 V 3 % table as published, for the rows readable here (5 to 20 A whole, 25 A to
// 110 ft). One cell differs: at 15 A over 60 ft it gives 6 AWG, while rule 1 asks for
// 26,875 circular mils, more than 6 AWG's 25,910, so 4 AWG.
TEST(CircuitSizing, DropRuleAgreesWithThePublished12Volt3PercentTableButOneCell) {
    const std::vector<std::string> published = {
        "18 16 14 12 12 10 10 10 8 8 8 6 6 6 6 6 6 6 6",
        "14 12 10 10 10 8 6 6 6 6 4 4 4 4 2 2 2 2 2",
        "12 10 10 8 8 6 6 6 4 4 2 2 2 2 2 1 1 1 1",
        "10 10 8 6 6 6 4 4 2 2 2 2 1 1 1 0 0 0 2/0",
        "10 8 6 6 6 4 4 2 2 2 1 1 0",
    };
    int differing = 0;
    for (std::size_t r = 0; r < published.size(); ++r) {
        const std::vector<std::string> cells = Cells(published[r]);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string computed = DropWire(12, 3, kGridCurrents[r], kGridLengths[c]);
            if (kGridCurrents[r] == 15 && kGridLengths[c] == 60) {
                EXPECT_EQ(cells[c], "6");
                EXPECT_EQ(computed, "4");
                ++differing;
                continue;
            }
            EXPECT_EQ(computed, cells[c]) << kGridCurrents[r] << " A over " << kGridLengths[c];
        }
    }
    EXPECT_EQ(differing, 1);
}

struct CurrentCase {
    double amps;
    bool engineSpace;
    const char* awg;
};

TEST(CircuitSizing, CurrentRuleInsideAndOutsideAnEngineSpace) {
    const CurrentCase cases[] = {
        {20, false, "18"}, {20.5, false, "16"}, {17, true, "18"},    {17.5, true, "16"},
        {20, true, "16"},  {45, false, "12"},   {45, true, "10"},    {120, false, "6"},
        {102, true, "6"},  {120, true, "4"},    {200, false, "2"},   {200, true, "1"},
        {210, false, "2"}, {178.5, true, "2"},  {385, false, "3/0"}, {300, true, "3/0"},
    };
    for (const CurrentCase& c : cases) {
        // A run so short that the drop asks for less.
        const CircuitSizing s = SizeCircuit(
            {.amps = c.amps, .runFeet = 0.1, .volts = 24, .engineSpace = c.engineSpace});
        ASSERT_TRUE(s.sized()) << c.amps;
        EXPECT_EQ(Awg(s.wire), c.awg) << c.amps << " A, engine space " << c.engineSpace;
        EXPECT_EQ(s.decidedBy, DecidedBy::Current) << c.amps;
    }
    const CircuitSizing tooMuch = SizeCircuit({.amps = 379, .runFeet = 1, .engineSpace = true});
    EXPECT_EQ(tooMuch.why, NotSized::TooMuchCurrent);
}

TEST(CircuitSizing, FuseRuleEnlargesTheWireOnlyAround330Amps) {
    // 330 A may run in 2/0 (330 A), but its fuse, 500 A, is more than 1.5 x 330 A.
    const CircuitSizing s = SizeCircuit({.amps = 330, .runFeet = 1, .critical = true});
    ASSERT_TRUE(s.sized());
    EXPECT_EQ(Awg(s.wire), "3/0");
    EXPECT_EQ(s.decidedBy, DecidedBy::Current);
    EXPECT_EQ(kFuses[s.fuse].amps, 500);
    EXPECT_EQ(kFuses[s.fuse].type, FuseType::BoltDown);
    // No load an output or feed may have (up to 200 A) is enlarged by its fuse: the fuse is
    // always within 1.5 x what the wire by current alone carries.
    for (bool engineSpace : {false, true})
        for (double amps = 0.25; amps <= 200; amps += 0.25) {
            const CircuitSizing t =
                SizeCircuit({.amps = amps, .runFeet = 0.1, .engineSpace = engineSpace});
            int plain = 0;
            while (WireAmps(plain, engineSpace) < amps)
                ++plain;
            EXPECT_EQ(t.wireByCurrent, plain) << amps;
            EXPECT_LE(kFuses[t.fuse].amps, 1.5 * WireAmps(t.wire, engineSpace)) << amps;
            EXPECT_GE(kFuses[t.fuse].amps, 1.25 * amps) << amps;
        }
}

TEST(CircuitSizing, FuseIsTheLowestRatingAboveAQuarterMoreThanTheLoad) {
    const struct {
        double amps;
        double fuse;
        FuseType type;
        std::string_view colour;
    } cases[] = {
        {0.8, 1, FuseType::Blade, "black"},      {6, 7.5, FuseType::Blade, "brown"},
        {6.01, 10, FuseType::Blade, "red"},      {20, 25, FuseType::Blade, "clear"},
        {28, 35, FuseType::Blade, "blue-green"}, {32, 40, FuseType::Blade, "orange"},
        {32.1, 50, FuseType::Maxi, "red"},       {56, 70, FuseType::Maxi, "amber"},
        {80, 100, FuseType::Maxi, "violet"},     {96, 120, FuseType::Maxi, "purple"},
        {96.1, 150, FuseType::BoltDown, ""},     {180, 225, FuseType::BoltDown, ""},
        {200, 250, FuseType::BoltDown, ""},
    };
    for (const auto& c : cases) {
        const CircuitSizing s = SizeCircuit({.amps = c.amps, .runFeet = 1});
        ASSERT_TRUE(s.sized()) << c.amps;
        EXPECT_EQ(kFuses[s.fuse].amps, c.fuse) << c.amps;
        EXPECT_EQ(kFuses[s.fuse].type, c.type) << c.amps;
        EXPECT_EQ(FuseColourToken(kFuses[s.fuse].colour), c.colour) << c.amps;
    }
}

TEST(CircuitSizing, MetricSizeIsTheSmallestNotBelowTheAwgMinimumArea) {
    const double expected[kWireCount] = {1, 1.5, 2.5, 4, 6, 10, 16, 25, 35, 50, 70, 70, 95, 120};
    for (int w = 0; w < kWireCount; ++w)
        EXPECT_EQ(MetricEquivalent(w), expected[w]) << kWireSizes[w].awg;
}

TEST(CircuitSizing, WorkedExampleOfALightBar) {
    // 20 A, 4 m one way, 12 V, 10 %.
    const CircuitSizing s = SizeCircuit({.amps = 20, .runFeet = 4 / kMetresPerFoot, .volts = 12});
    ASSERT_TRUE(s.sized());
    EXPECT_EQ(Awg(s.wireByDrop), "12");
    EXPECT_EQ(Awg(s.wireByCurrent), "18");
    EXPECT_EQ(Awg(s.wire), "12");
    EXPECT_EQ(s.decidedBy, DecidedBy::VoltageDrop);
    EXPECT_EQ(s.metricSize, 4);
    EXPECT_NEAR(s.requiredCircularMils, 4702.6, 0.1);
    EXPECT_NEAR(s.dropVolts, 0.96740, 1e-4);
    EXPECT_NEAR(s.dropPercent, 8.0617, 1e-3);
    EXPECT_NEAR(s.loadVolts, 11.0326, 1e-3);
    EXPECT_NEAR(s.lossWatts, 19.348, 1e-2);
    EXPECT_NEAR(s.maxRunFeet * kMetresPerFoot, 4.9615, 1e-3);
}

TEST(CircuitSizing, NotSizedForEachReason) {
    EXPECT_EQ(SizeCircuit({.amps = 0, .runFeet = 10}).why, NotSized::NoLoad);
    // 200 A critical at 12 V over 100 ft needs 1.2 million circular mils.
    EXPECT_EQ(SizeCircuit({.amps = 200, .runFeet = 100, .critical = true}).why, NotSized::TooLong);
    EXPECT_EQ(SizeCircuit({.amps = 5, .runFeet = 300}).why, NotSized::None);

    WiringPlan plan;
    plan.outputs[0] = Entry("Pump", std::nullopt, 3);
    plan.outputs[1] = Entry("", 0, 3);
    plan.outputs[2] = Entry("", 5, std::nullopt);
    plan.outputs[3] = Entry("", 200, 300, true);
    plan.outputs[4] = Entry("", 5, 3);
    EXPECT_EQ(SizeOutput(plan, 0).why, NotSized::NoLoad);
    EXPECT_EQ(SizeOutput(plan, 1).why, NotSized::NoLoad);
    EXPECT_EQ(SizeOutput(plan, 2).why, NotSized::NoRun);
    EXPECT_EQ(SizeOutput(plan, 3).why, NotSized::TooLong);
    EXPECT_EQ(SizeOutput(plan, 4).why, NotSized::None);
    EXPECT_EQ(NotSizedToken(NotSized::NoLoad), "noLoad");
    EXPECT_EQ(NotSizedToken(NotSized::NoRun), "noRun");
    EXPECT_EQ(NotSizedToken(NotSized::TooLong), "tooLong");
}

TEST(CircuitSizing, FeedsAt3PercentForTheLimitUpTo180Amps) {
    EXPECT_EQ(FeedAmps(80), 80);
    EXPECT_EQ(FeedAmps(180), 180);
    EXPECT_EQ(FeedAmps(360), 180);
    WiringPlan plan;
    plan.feeds[0] = Feed(1.5);
    plan.feeds[1] = Feed(1.5, true);
    const CircuitSizing first = SizeFeed(plan, 0, 80);
    ASSERT_TRUE(first.sized());
    EXPECT_EQ(Awg(first.wire), "6");
    EXPECT_EQ(first.decidedBy, DecidedBy::VoltageDrop);
    EXPECT_EQ(kFuses[first.fuse].amps, 100);
    EXPECT_NEAR(first.dropPercent, 2.7225, 1e-3);  // within 3 %: the feed counts as critical
    // 180 A in an engine space: 1 AWG carries 208 A there, 2 AWG only 178.5 A.
    const CircuitSizing second = SizeFeed(plan, 1, 300);
    ASSERT_TRUE(second.sized());
    EXPECT_EQ(Awg(second.wireByCurrent), "1");
    EXPECT_EQ(kFuses[second.fuse].amps, 225);
    // The same feed on the 24 V supply: half the drop allowed in volts, the same share.
    plan.volts = 24;
    EXPECT_EQ(Awg(SizeFeed(plan, 0, 80).wireByDrop), "8");
    plan.feeds[0].run.reset();
    EXPECT_EQ(SizeFeed(plan, 0, 80).why, NotSized::NoRun);
}

TEST(NumberText, RoundsOnceHalfAwayFromZeroFromTheFigureItself) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.13"},  {0.375, 2, "0.38"}, {2.675, 2, "2.67"},    {0.25, 1, "0.3"},
        {0.35, 1, "0.3"},    {0.05, 1, "0.1"},   {-0.04, 1, "0.0"},     {-0.25, 1, "-0.3"},
        {9.96, 1, "10.0"},   {5, 1, "5.0"},      {11.0326, 2, "11.03"}, {2.5, 0, "3"},
        {99.95, 1, "100.0"}, {0, 2, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundedText(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(ShortestText(4), "4");
    EXPECT_EQ(ShortestText(12.5), "12.5");
    EXPECT_EQ(ShortestText(0.1), "0.1");
    EXPECT_EQ(AmountText(45), "45");
    EXPECT_EQ(AmountText(32.5), "32.5");
}

}  // namespace
}  // namespace vnk::wiring
