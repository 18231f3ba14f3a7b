#include <algorithm>
#include <string_view>

#include "byte_source.h"
#include "json_codec.h"
#include "properties.h"
#include "setting_names.h"
#include "simulation_report.h"
#include "simulation_script.h"

namespace vnk::fuzz {
namespace {

// Ten simulated minutes reach every timeout twice over; longer scripts only repeat the same
// rules more slowly.
constexpr sim::Millis kLatestFuzzedTime = 600'000;

SystemConfiguration ConfigurationFrom(ByteSource& source) {
    SystemConfiguration c;
    c.systemSettings.twoModules = source.Number(0, 1);
    c.systemSettings.currentLimitStep = static_cast<std::int32_t>(source.Number(0, 28));
    c.buttonPadSettings.pageCount = static_cast<std::uint8_t>(source.Number(1, 5));
    for (int o = 0; o < kOutputCount; ++o) {
        OutputSettings& output = c.systemSettings.outputs[o];
        output.powerState = static_cast<std::int32_t>(source.Number(0, 1));
        output.function = static_cast<std::int32_t>(source.Number(0, 8));
        output.timeout = static_cast<std::int32_t>(source.Number(0, 6));
        output.memorisedState = static_cast<std::int32_t>(source.Number(0, 1));
        output.openCircuitTestOff = static_cast<std::uint8_t>(source.Number(0, 2));
    }
    // Ranks: the default permutation turned by an amount the input picks.
    const int turn = static_cast<int>(source.Number(0, kOutputCount - 1));
    for (int o = 0; o < kOutputCount; ++o)
        c.systemSettings.outputs[o].priority = (o + turn) % kOutputCount;
    // Each key of each page drives the outputs of a 24-bit mask.
    for (auto& page : c.buttonPadSettings.buttonPages) {
        for (PadButton& button : page) {
            const std::uint32_t mask = source.Number(0, 0xffffff);
            for (int o = 0; o < kOutputCount; ++o)
                button.drivesOutput[o] = (mask >> o) & 1;
        }
    }
    return c;
}

// What must hold whenever an event has been handled.
std::string Invariants(const sim::Simulator& s) {
    const std::int64_t limit = std::int64_t(s.limitAmps()) * 100'000;
    if (s.total() > limit) return "the total is over the limit after balancing";
    int firstShed = -1;
    for (int o = 0; o < kOutputCount; ++o) {
        const sim::OutputStatus status = s.status(o);
        if (!s.inSystem(o) && status.state != sim::State::Off)
            return OutputName(o) + " is not off although the system does not have it";
        if (status.state == sim::State::Shed &&
            (firstShed < 0 || s.configuration().systemSettings.outputs[o].priority <
                                  s.configuration().systemSettings.outputs[firstShed].priority))
            firstShed = o;
        if (status.openCircuit && s.load(o) != 0) return "an open circuit with a load";
    }
    // Shed outputs come back by priority while each fits: the first waiting one does not.
    if (firstShed >= 0) {
        sim::Simulator probe = s;
        probe.setLoad(firstShed, s.load(firstShed));  // balances again; must change nothing
        for (int o = 0; o < kOutputCount; ++o)
            if (!(probe.status(o) == s.status(o)))
                return "balancing again changed " + OutputName(o);
    }
    for (int key = 1; key <= sim::kKeyCount; ++key) {
        const PadButton& button =
            s.configuration().buttonPadSettings.buttonPages[s.page()][key - 1];
        bool drawing = false;
        for (int o = 0; o < kOutputCount; ++o) {
            const sim::State state = s.status(o).state;
            drawing = drawing || (button.drivesOutput[o] && s.inSystem(o) &&
                                  state != sim::State::Off && state != sim::State::Shed);
        }
        if (drawing != s.lit(key)) return "key " + std::to_string(key) + " lit wrongly";
    }
    if (const auto next = s.nextChange(); next && *next < s.now())
        return "a change due before the clock's time";
    return {};
}

}  // namespace

std::string CheckSimulation(std::span<const std::uint8_t> data) {
    ByteSource source(data);
    const SystemConfiguration configuration = ConfigurationFrom(source);
    const std::span<const std::uint8_t> rest = source.Rest();
    const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
    const sim::ParsedScript parsed = sim::ParseScript(text);
    if (parsed.problem.any()) {
        if (parsed.problem.line < 1 || parsed.problem.why.empty()) return "a refusal without why";
        return {};
    }
    if (!parsed.events.empty() && parsed.events.back().time > kLatestFuzzedTime) return {};

    sim::Simulator simulator(configuration);
    std::string output;
    sim::Millis last = 0;
    for (const sim::ScriptEvent& event : parsed.events) {
        const sim::ScriptProblem problem = sim::RunScript(simulator, {event}, true, output);
        if (problem.any()) {
            if (problem.line != event.line) return "a key refused on another line";
            break;
        }
        if (std::string broken = Invariants(simulator); !broken.empty())
            return broken + " (line " + std::to_string(event.line) + ")";
        if (simulator.now() != std::max(last, event.time)) return "the clock is not at the event";
        last = simulator.now();
    }
    // Every line printed is JSON, and a second run prints the same.
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = output.find('\n', at);
        const json::Json line = json::Json::parse(output.substr(at, end - at), nullptr, false);
        if (line.is_discarded() || !line.is_object()) return "a line that is not JSON";
        at = end + 1;
    }
    sim::Simulator again(configuration);
    std::string second;
    sim::RunScript(again, parsed.events, true, second);
    if (second != output) return "a second run printed otherwise";
    return {};
}

std::vector<std::uint8_t> SimulationSeed(int variant, std::string_view script) {
    std::vector<std::uint8_t> seed;
    ByteSource::Put(seed, variant % 2, 0, 1);  // modules
    ByteSource::Put(seed, 0, 0, 28);           // 80 A
    ByteSource::Put(seed, 1 + variant % 5, 1, 5);
    for (int o = 0; o < kOutputCount; ++o) {
        ByteSource::Put(seed, (o + variant) % 3 == 0 ? 1 : 0, 0, 1);
        ByteSource::Put(seed, (o + variant) % 9, 0, 8);
        ByteSource::Put(seed, o % 4 == 0 ? 1 : 0, 0, 6);
        ByteSource::Put(seed, o % 2, 0, 1);
        ByteSource::Put(seed, o % 3, 0, 2);
    }
    ByteSource::Put(seed, static_cast<std::uint32_t>(variant * 5 % kOutputCount), 0,
                    kOutputCount - 1);
    for (int page = 0; page < kPageCount; ++page)
        for (int key = 0; key < kButtonsPerPage; ++key) {
            const int first = (page * kButtonsPerPage + key + variant) % kOutputCount;
            const std::uint32_t mask = (1u << first) | (1u << (first + 7) % kOutputCount);
            ByteSource::Put(seed, mask, 0, 0xffffff);
        }
    seed.insert(seed.end(), script.begin(), script.end());
    return seed;
}

}  // namespace vnk::fuzz
