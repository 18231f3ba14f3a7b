#include "plan_warnings.h"

#include <algorithm>

#include "setting_names.h"

namespace vnk::wiring {

int LimitAmps(const SystemConfiguration& configuration) {
    // A file may store a step above what its modules allow; the system runs at their highest.
    const int step = std::min<int>(configuration.systemSettings.currentLimitStep,
                                   configuration.MaxCurrentLimitStep());
    return 80 + 10 * step;
}

double SetLoadSum(const SystemConfiguration& configuration, const WiringPlan& plan) {
    const bool two = configuration.systemSettings.twoModules != 0;
    double sum = 0;
    for (int k = 0; k < kPlanOutputCount; ++k)
        if (OutputInUse(k, two) && plan.outputs[k].load) sum += *plan.outputs[k].load;
    return sum;
}

std::vector<KeyOverLimit> KeysOverLimit(const SystemConfiguration& configuration,
                                        const WiringPlan& plan) {
    const bool two = configuration.systemSettings.twoModules != 0;
    const int limit = LimitAmps(configuration);
    const ButtonPadSettings& pad = configuration.buttonPadSettings;
    std::vector<KeyOverLimit> keys;
    for (int page = 0; page < pad.pageCount && page < kPageCount; ++page)
        for (int button = 0; button < kButtonsPerPage; ++button) {
            double amps = 0;
            for (int k = 0; k < kPlanOutputCount; ++k)
                if (pad.buttonPages[page][button].drivesOutput[k] && OutputInUse(k, two) &&
                    plan.outputs[k].load)
                    amps += *plan.outputs[k].load;
            if (amps > limit) keys.push_back({page + 1, button + 1, amps});
        }
    return keys;
}

}  // namespace vnk::wiring
