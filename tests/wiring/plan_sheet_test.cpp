// What the wiring plan adds to the installer's sheet: the names in its outputs table and the
// wiring table with its warnings and notes, and nothing at all for an empty plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan_entries.h"
#include "plan_sheet.h"
#include "plan_table.h"
#include "sheet_content.h"
#include "wiring_texts.h"

namespace vnk::wiring {
namespace {

// Keeps only the text of each cell, so that two sheets can be compared with one equality check
// whatever else a cell holds. A row without cells still yields an empty inner vector, so a
// difference in the number of rows shows up too.
std::vector<std::vector<std::string>> CellTexts(const SheetContent& sheet) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : sheet.rows) {
        rows.emplace_back();
        for (const SheetCell& cell : row)
            rows.back().push_back(cell.text);
    }
    return rows;
}

// Describes the sheet afresh on each call, so whatever differs from a plain DescribeSheet() of the
// same configuration was put there by AddPlanToSheet().
SheetContent WithPlan(const SystemConfiguration& configuration, const WiringPlan& plan) {
    SheetContent sheet = DescribeSheet(configuration);
    AddPlanToSheet(sheet, configuration, plan);
    return sheet;
}

// The plan here is not wholly default: a supply voltage and a length unit are set, and neither may
// count as content. The caption is checked as well as the rows, since a caption alone would still
// alter the sheet.
TEST(PlanSheet, AnEmptyPlanLeavesTheSheetAsItIs) {
    SystemConfiguration configuration;
    WiringPlan plan;
    plan.volts = 24;  // the supply and the unit alone are no plan
    plan.unit = LengthUnit::Feet;
    const SheetContent before = DescribeSheet(configuration);
    const SheetContent after = WithPlan(configuration, plan);
    EXPECT_EQ(after.columns, before.columns);
    EXPECT_EQ(CellTexts(after), CellTexts(before));
    EXPECT_TRUE(after.wiring.rows.empty());
    EXPECT_TRUE(after.wiring.caption.empty());
}

TEST(PlanSheet, NamesGetAColumnOfTheirOwnOnlyWhenAnOutputInUseHasOne) {
    SystemConfiguration configuration;  // one module: High 7 has no place on it
    const SheetContent plain = DescribeSheet(configuration);
    // The output field is a zero-based index into plan.outputs: 0 is High 1, 6 is High 7 and 17 is
    // Low 6. A column needs both a name and an output that exists on the system, and the last two
    // cases each lack one of these.
    const struct {
        const char* name;
        int output;
        OutputPlan entry;
        bool column;
    } cases[] = {
        {"a name on High 1", 0, Entry("Light bar", std::nullopt, std::nullopt), true},
        {"a name on Low 6", 17, Entry("Horn", 5, 2), true},
        {"a load but no name", 0, Entry("", 20, 4), false},
        {"a name the system lacks", 6, Entry("Spare", 5, 2), false},
    };
    for (const auto& c : cases) {
        WiringPlan plan;
        plan.outputs[c.output] = c.entry;
        const SheetContent sheet = WithPlan(configuration, plan);
        // Holds in the cases without a column too: a load with no name, or an entry for an output
        // the single module lacks, still makes the plan non-empty and brings in the wiring table.
        EXPECT_FALSE(sheet.wiring.rows.empty()) << c.name;
        if (!c.column) {
            EXPECT_EQ(sheet.columns, plain.columns) << c.name;
            EXPECT_EQ(CellTexts(sheet), CellTexts(plain)) << c.name;
            continue;
        }
        // This must stop the test on failure, because the checks below index columns and cells
        // that exist only if exactly one column was added.
        ASSERT_EQ(sheet.columns.size(), plain.columns.size() + 1) << c.name;
        EXPECT_EQ(sheet.columns[0], plain.columns[0]);
        EXPECT_EQ(sheet.columns[1], kPlanColumns[1]) << c.name;
        for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
            ASSERT_EQ(sheet.rows[row].size(), sheet.columns.size());
            // The outputs list runs parallel to the rows and tells which output each row
            // describes. The name must appear in that one row, and every other row must have an
            // empty cell rather than a missing one.
            const int output = sheet.outputs[row];
            EXPECT_EQ(sheet.rows[row][1].text, output == c.output ? c.entry.name : "")
                << c.name << ", " << sheet.rows[row][0].text;
            // The new column goes in at index 1, so what stood at index 1 in the plain sheet is
            // now at index 2.
            EXPECT_EQ(sheet.rows[row][2].text, plain.rows[row][1].text) << "the rest moves over";
        }
    }
}

TEST(PlanSheet, TheWiringTableHasEveryOutputInUseThenTheFeedsWithWarningsAndNotes) {
    // The row counts are outputs plus one feed per module: 12 + 1 = 13 and 24 + 2 = 26. The feeds
    // therefore start at row 12 or 24, and the break between modules is 12 with two modules and 0
    // with one.
    const struct {
        bool twoModules;
        std::size_t rows;
        int feedsStart;
        int moduleBreak;
    } cases[] = {{false, 13, 12, 0}, {true, 26, 24, 12}};
    for (const auto& c : cases) {
        SystemConfiguration configuration;
        configuration.systemSettings.twoModules = c.twoModules ? 1 : 0;
        // Button 1 of page 1 drives High 1 and High 2: 60 + 30 A, over the 80 A limit.
        configuration.buttonPadSettings.buttonPages[0][0].drivesOutput[0] = 1;
        configuration.buttonPadSettings.buttonPages[0][0].drivesOutput[1] = 1;
        WiringPlan plan;
        plan.outputs[0] = Entry("Light bar", 60, 4);
        plan.outputs[1] = Entry("Winch", 30, std::nullopt, true);
        // Only the first feed is filled in, yet with two modules 26 rows are expected, so a feed
        // or output without an entry still gets its row.
        plan.feeds[0] = Feed(1.5);

        const SheetContent sheet = WithPlan(configuration, plan);
        const SheetWiring& wiring = sheet.wiring;
        EXPECT_EQ(wiring.caption, kSheetWiringCaption);
        EXPECT_EQ(wiring.columns,
                  std::vector<std::string>(kPlanColumns.begin(), kPlanColumns.end()));
        // The expected cells come from the same PlanLines() and PlanCells() helpers the plan code
        // offers, which ties the sheet to them; the literal names checked further down pin the
        // content independently. Both sizes are asserted first because the loop indexes both
        // lists.
        const std::vector<PlanLine> lines = PlanLines(configuration, plan);
        ASSERT_EQ(wiring.rows.size(), c.rows);
        ASSERT_EQ(lines.size(), c.rows);
        for (std::size_t row = 0; row < lines.size(); ++row)
            EXPECT_EQ(wiring.rows[row], PlanCells(lines[row], configuration, plan)) << row;
        EXPECT_EQ(wiring.rows[0][0], "High 1");
        EXPECT_EQ(wiring.rows[0][1], "Light bar");
        EXPECT_EQ(wiring.rows[c.feedsStart][0], FeedName(0, c.twoModules));
        EXPECT_EQ(wiring.feedsStart, c.feedsStart);
        EXPECT_EQ(wiring.moduleBreak, c.moduleBreak);
        // The same 60 + 30 = 90 A gives two warnings against the 80 A limit, one for the summed
        // loads and one for button 1 of page 1, which switches both outputs. The vectors compare
        // in order, so the sequence matters as well.
        EXPECT_EQ(wiring.warnings,
                  (std::vector<std::string>{LoadSumText(90, 80), KeyOverLimitText(1, 1, 90, 80)}));
        EXPECT_EQ(wiring.notes, (std::vector<std::string>{std::string(kMethodNote),
                                                          std::string(kLoadVoltsNote)}));
    }
}

}  // namespace
}  // namespace vnk::wiring
