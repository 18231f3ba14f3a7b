#pragma once

// Plan entries built in one line, for the wiring tests' tables.
#include <optional>
#include <string>
#include <utility>

#include "wiring_plan.h"

namespace vnk::wiring {

inline OutputPlan Entry(std::string name, std::optional<double> load, std::optional<double> run,
                        bool critical = false, bool engineSpace = false, ExtraMembers extra = {}) {
    OutputPlan entry;
    entry.name = std::move(name);
    entry.load = load;
    entry.run = run;
    entry.critical = critical;
    entry.engineSpace = engineSpace;
    entry.extra = std::move(extra);
    return entry;
}

inline FeedPlan Feed(std::optional<double> run, bool engineSpace = false, ExtraMembers extra = {}) {
    FeedPlan feed;
    feed.run = run;
    feed.engineSpace = engineSpace;
    feed.extra = std::move(extra);
    return feed;
}

}  // namespace vnk::wiring
