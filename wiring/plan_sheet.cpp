#include "plan_sheet.h"

#include <algorithm>

#include "plan_table.h"
#include "plan_warnings.h"
#include "wiring_texts.h"

namespace vnk::wiring {

void AddPlanToSheet(SheetContent& sheet, const SystemConfiguration& configuration,
                    const WiringPlan& plan) {
    if (plan.empty()) return;
    const bool named = std::any_of(sheet.outputs.begin(), sheet.outputs.end(),
                                   [&](int output) { return !plan.outputs[output].name.empty(); });
    if (named && !sheet.columns.empty()) {
        sheet.columns.insert(sheet.columns.begin() + 1, std::string(kPlanColumns[1]));
        for (std::size_t row = 0; row < sheet.rows.size(); ++row)
            sheet.rows[row].insert(sheet.rows[row].begin() + 1,
                                   {plan.outputs[sheet.outputs[row]].name});
    }

    SheetWiring& wiring = sheet.wiring;
    wiring.caption = std::string(kSheetWiringCaption);
    wiring.columns.assign(kPlanColumns.begin(), kPlanColumns.end());
    for (const PlanLine& line : PlanLines(configuration, plan)) {
        if (line.feed == 0) wiring.feedsStart = static_cast<int>(wiring.rows.size());
        wiring.rows.push_back(PlanCells(line, configuration, plan));
    }
    wiring.moduleBreak = configuration.systemSettings.twoModules != 0 ? 12 : 0;
    const int limit = LimitAmps(configuration);
    wiring.warnings.push_back(LoadSumText(SetLoadSum(configuration, plan), limit));
    for (const KeyOverLimit& key : KeysOverLimit(configuration, plan))
        wiring.warnings.push_back(KeyOverLimitText(key.page, key.button, key.amps, limit));
    wiring.notes = {std::string(kMethodNote), std::string(kLoadVoltsNote)};
}

}  // namespace vnk::wiring
