#include "simulator.h"

#include <algorithm>

#include "setting_names.h"

namespace vnk::sim {
namespace {

constexpr Millis kStrobeAfter = 1000;  // hold-to-strobe: held this long, it strobes
constexpr Millis kDimAfter = 500;      // dimming: held this long, the level starts moving
constexpr Millis kDimStep = 100;       // then one step of 10 points each this long
constexpr int kDimStepsPerCycle = 18;  // 100 down to 10 and back up to 100

constexpr int kRunWithIgnition = 0;
constexpr int kRestoredOnIgnition = 1;
constexpr int kFirstMomentary = 5;
enum Function { kOnOff = 0, kFlashing = 1, kStrobing = 2, kHoldToStrobe = 3, kDimming = 4 };

Millis TimeoutLength(std::int32_t timeout) {
    switch (timeout) {
        case 1:
            return 30'000;
        case 2:
            return 60'000;
        case 3:
            return 120'000;
        case 4:
            return 180'000;
        case 5:
            return 240'000;
        case 6:
            return 300'000;
        default:
            return 0;
    }
}

// The level after `steps` dimming steps from 100 %: down to 10 %, up to 100 %, and again.
int DimLevel(Millis steps) {
    const int phase = static_cast<int>(steps % kDimStepsPerCycle);
    return phase <= 9 ? 100 - 10 * phase : 10 + 10 * (phase - 9);
}

bool Drawing(State state) {
    return state == State::On || state == State::Flashing || state == State::Strobing ||
           state == State::Dimmed;
}

}  // namespace

std::string StateText(const OutputStatus& status) {
    switch (status.state) {
        case State::Off:
            return "off";
        case State::On:
            return "on";
        case State::Flashing:
            return "flashing";
        case State::Strobing:
            return "strobing";
        case State::Dimmed:
            return "dimmed " + std::to_string(status.level) + "%";
        case State::Shed:
            return "shed";
    }
    return "off";
}

Simulator::Simulator(const SystemConfiguration& configuration) : configuration_(configuration) {}

void Simulator::reset() {
    for (Output& output : outputs_) {
        const Milliamps load = output.load;
        output = Output{};
        output.load = load;
    }
    keys_ = {};
    now_ = 0;
    ignition_ = true;
    page_ = 0;
    changes_.clear();
}

void Simulator::setConfiguration(const SystemConfiguration& configuration) {
    const SystemConfiguration before = configuration_;
    changeWith(Cause::Setting, [&] {
        configuration_ = configuration;
        for (int o = 0; o < kOutputCount; ++o) {
            const OutputSettings& was = before.systemSettings.outputs[o];
            const OutputSettings& is = configuration_.systemSettings.outputs[o];
            const bool same = was.function == is.function && was.powerState == is.powerState &&
                              was.timeout == is.timeout;
            if (same && inUse(o)) continue;
            switchOff(o);
            // Whatever it was before the ignition went off no longer applies.
            outputs_[o].remembered = false;
        }
        page_ = std::min(page_, pageCount() - 1);
    });
}

const OutputSettings& Simulator::settings(int output) const {
    return configuration_.systemSettings.outputs[output];
}

bool Simulator::latched(int output) const {
    const std::int32_t function = settings(output).function;
    return function >= 0 && function < kFirstMomentary;
}

bool Simulator::followsIgnition(int output) const {
    return settings(output).powerState == kRunWithIgnition;
}

bool Simulator::isOffByIgnition(int output) const {
    return !ignition_ && followsIgnition(output);
}

bool Simulator::inSystem(int output) const {
    return OutputInUse(output, configuration_.systemSettings.twoModules != 0);
}

bool Simulator::inUse(int output) const {
    if (!inSystem(output)) return false;
    const auto& pages = configuration_.buttonPadSettings.buttonPages;
    for (int p = 0; p < pageCount(); ++p)
        for (const PadButton& button : pages[p])
            if (button.drivesOutput[output]) return true;
    return false;
}

int Simulator::pageCount() const {
    return std::clamp<int>(configuration_.buttonPadSettings.pageCount, 1, kPageCount);
}

int Simulator::limitAmps() const {
    const int step = std::clamp<int>(configuration_.systemSettings.currentLimitStep, 0,
                                     configuration_.MaxCurrentLimitStep());
    return 80 + 10 * step;
}

bool Simulator::held(int key) const {
    return key >= 1 && key <= kKeyCount && keys_[key - 1];
}

State Simulator::wanted(int output) const {
    const Output& out = outputs_[output];
    if (latched(output)) {
        if (!out.latchedOn) return State::Off;
        switch (settings(output).function) {
            case kFlashing:
                return State::Flashing;
            case kStrobing:
                return State::Strobing;
            case kHoldToStrobe:
                return out.strobingNow ? State::Strobing : State::On;
            case kDimming:
                return out.level < 100 ? State::Dimmed : State::On;
            default:
                return State::On;
        }
    }
    if (out.holders == 0) return State::Off;
    switch (settings(output).function) {
        case 6:
            return State::Flashing;
        case 7:
            return State::Strobing;
        default:
            return State::On;  // 5, and any value the lists have no entry for
    }
}

std::int64_t Simulator::wantedDraw(int output) const {
    const Output& out = outputs_[output];
    const State state = wanted(output);
    if (!Drawing(state)) return 0;
    return out.load * (state == State::Dimmed ? out.level : 100);
}

OutputStatus Simulator::status(int output) const {
    OutputStatus status;
    const Output& out = outputs_[output];
    const State state = wanted(output);
    status.level = out.level;
    if (state == State::Off) return status;
    if (out.shed) {
        status.state = State::Shed;
        return status;
    }
    status.state = state;
    status.drawn = wantedDraw(output);
    status.openCircuit = out.load == 0 && settings(output).openCircuitTestOff == 0;
    return status;
}

bool Simulator::lit(int key) const {
    if (key < 1 || key > kKeyCount) return false;
    const PadButton& button = configuration_.buttonPadSettings.buttonPages[page_][key - 1];
    for (int o = 0; o < kOutputCount; ++o) {
        if (!button.drivesOutput[o] || !inSystem(o)) continue;
        if (Drawing(status(o).state)) return true;
    }
    return false;
}

std::int64_t Simulator::total() const {
    std::int64_t sum = 0;
    for (int o = 0; o < kOutputCount; ++o)
        if (!outputs_[o].shed) sum += wantedDraw(o);
    return sum;
}

std::optional<Millis> Simulator::nextChangeOf(int output) const {
    const Output& out = outputs_[output];
    std::optional<Millis> next = out.timeoutAt;
    auto consider = [&](Millis at) {
        if (!next || at < *next) next = at;
    };
    if (out.latchedOn && out.holdKey >= 0) {
        const std::int32_t function = settings(output).function;
        if (function == kHoldToStrobe && !out.strobingNow) consider(out.holdFrom + kStrobeAfter);
        if (function == kDimming)
            consider(out.holdFrom + kDimAfter + (out.dimSteps + 1) * kDimStep);
    }
    return next;
}

std::optional<Millis> Simulator::nextChange() const {
    std::optional<Millis> next;
    for (int o = 0; o < kOutputCount; ++o) {
        const std::optional<Millis> at = nextChangeOf(o);
        if (at && (!next || *at < *next)) next = at;
    }
    return next;
}

void Simulator::fireDue(int output, Millis time) {
    Output& out = outputs_[output];
    if (out.timeoutAt && *out.timeoutAt <= time) {
        switchOff(output);
        return;
    }
    if (!out.latchedOn || out.holdKey < 0) return;
    const Millis heldFor = time - out.holdFrom;
    switch (settings(output).function) {
        case kHoldToStrobe:
            if (heldFor >= kStrobeAfter) out.strobingNow = true;
            break;
        case kDimming:
            if (heldFor > kDimAfter) {
                out.dimSteps = (heldFor - kDimAfter) / kDimStep;
                out.level = DimLevel(out.dimSteps);
            }
            break;
        default:
            break;
    }
}

void Simulator::advanceTo(Millis time) {
    while (true) {
        const std::optional<Millis> next = nextChange();
        if (!next || *next > time) break;
        now_ = std::max(now_, *next);
        // Every change due at this moment, output by output, balanced once; a timeout is its
        // own cause.
        std::array<Cause, kOutputCount> causes;
        causes.fill(Cause::Hold);
        std::array<bool, kOutputCount> due{};
        for (int o = 0; o < kOutputCount; ++o) {
            const std::optional<Millis> at = nextChangeOf(o);
            due[o] = at && *at == now_;
            if (!due[o]) continue;
            if (outputs_[o].timeoutAt && *outputs_[o].timeoutAt == now_)
                causes[o] = Cause::Timeout;
            else if (settings(o).function == kDimming)
                causes[o] = Cause::Dimming;
        }
        changeWith(
            Cause::Hold,
            [&] {
                for (int o = 0; o < kOutputCount; ++o)
                    if (due[o]) fireDue(o, now_);
            },
            &causes);
    }
    now_ = std::max(now_, time);
}

void Simulator::switchOn(int output, Millis from) {
    Output& out = outputs_[output];
    out.latchedOn = true;
    out.strobingNow = false;
    out.shed = false;
    const Millis length = TimeoutLength(settings(output).timeout);
    out.timeoutAt = length > 0 ? std::optional<Millis>(from + length) : std::nullopt;
}

void Simulator::switchOff(int output) {
    Output& out = outputs_[output];
    out.latchedOn = false;
    out.strobingNow = false;
    out.holdKey = -1;
    out.holders = 0;
    out.shed = false;
    out.timeoutAt.reset();
}

void Simulator::pressOutput(int output, int key) {
    if (!inSystem(output) || isOffByIgnition(output)) return;
    Output& out = outputs_[output];
    if (!latched(output)) {
        out.holders |= 1u << key;
        return;
    }
    if (out.latchedOn) {
        switchOff(output);  // a shed one too
        return;
    }
    switchOn(output, now_);
    out.level = 100;
    out.holdKey = key;
    out.holdFrom = now_;
    out.dimSteps = 0;
}

void Simulator::releaseOutput(int output, int key) {
    Output& out = outputs_[output];
    out.holders &= ~(1u << key);
    if (out.holdKey == key) {
        out.holdKey = -1;
        out.strobingNow = false;  // hold-to-strobe is on again; a dimmed one keeps its level
    }
    if (out.holders == 0 && !latched(output)) out.shed = false;
}

KeyRefusal Simulator::press(int key) {
    if (key < 1 || key > kKeyCount) return KeyRefusal::NoSuchKey;
    if (keys_[key - 1]) return KeyRefusal::AlreadyHeld;
    keys_[key - 1] = true;
    changeWith(Cause::Press, [&] {
        const PadButton& button = configuration_.buttonPadSettings.buttonPages[page_][key - 1];
        for (int o = 0; o < kOutputCount; ++o)
            if (button.drivesOutput[o]) pressOutput(o, key - 1);
    });
    return KeyRefusal::None;
}

KeyRefusal Simulator::release(int key) {
    if (key < 1 || key > kKeyCount) return KeyRefusal::NoSuchKey;
    if (!keys_[key - 1]) return KeyRefusal::NotHeld;
    keys_[key - 1] = false;
    // Every output the press reached remembers the key, so a later page or edit changes nothing.
    changeWith(Cause::Release, [&] {
        for (int o = 0; o < kOutputCount; ++o)
            releaseOutput(o, key - 1);
    });
    return KeyRefusal::None;
}

void Simulator::pageUp() {
    page_ = (page_ + 1) % pageCount();
}

void Simulator::pageDown() {
    page_ = (page_ + pageCount() - 1) % pageCount();
}

void Simulator::setIgnition(bool on) {
    if (on == ignition_) return;
    changeWith(Cause::Ignition, [&] {
        ignition_ = on;
        for (int o = 0; o < kOutputCount; ++o) {
            if (!followsIgnition(o)) continue;
            Output& out = outputs_[o];
            if (!on) {
                out.remembered = latched(o) && out.latchedOn;
                out.rememberedLevel = out.level;
                switchOff(o);
            } else {
                if (out.remembered && inSystem(o) &&
                    settings(o).memorisedState == kRestoredOnIgnition) {
                    switchOn(o, now_);
                    out.level = out.rememberedLevel;
                }
                out.remembered = false;
            }
        }
    });
}

void Simulator::setLoad(int output, Milliamps load) {
    if (output < 0 || output >= kOutputCount) return;
    changeWith(Cause::Setting, [&] { outputs_[output].load = std::max<Milliamps>(load, 0); });
}

void Simulator::balance() {
    const std::int64_t limit = static_cast<std::int64_t>(limitAmps()) * 1000 * 100;
    std::int64_t sum = total();
    // Over the limit: the drawing output of lowest priority goes first, until within it.
    while (sum > limit) {
        int lowest = -1;
        for (int o = 0; o < kOutputCount; ++o) {
            if (outputs_[o].shed || wantedDraw(o) == 0) continue;
            if (lowest < 0 || settings(o).priority > settings(lowest).priority) lowest = o;
        }
        if (lowest < 0) break;
        outputs_[lowest].shed = true;
        outputs_[lowest].shedTotal = sum;
        sum -= wantedDraw(lowest);
    }
    // Room again: shed outputs come back by priority while each fits.
    std::vector<int> waiting;
    for (int o = 0; o < kOutputCount; ++o) {
        if (!outputs_[o].shed) continue;
        if (wanted(o) == State::Off)
            outputs_[o].shed = false;
        else
            waiting.push_back(o);
    }
    std::sort(waiting.begin(), waiting.end(),
              [&](int a, int b) { return settings(a).priority < settings(b).priority; });
    for (int o : waiting) {
        if (sum + wantedDraw(o) > limit) break;
        outputs_[o].shed = false;
        sum += wantedDraw(o);
    }
}

template <typename Step>
void Simulator::changeWith(Cause cause, Step&& step,
                           const std::array<Cause, kOutputCount>* causes) {
    std::array<OutputStatus, kOutputCount> before;
    for (int o = 0; o < kOutputCount; ++o)
        before[o] = status(o);
    step();
    balance();
    for (int o = 0; o < kOutputCount; ++o) {
        const OutputStatus after = status(o);
        if (after == before[o]) continue;
        if (StateText(after) == StateText(before[o]) && after.openCircuit == before[o].openCircuit)
            continue;  // only what it draws changed: not a change of state
        StateChange change{now_, o, after, causes ? (*causes)[o] : cause, 0};
        if (after.state == State::Shed) {
            change.cause = Cause::Shed;
            change.total = outputs_[o].shedTotal;
        } else if (before[o].state == State::Shed && after.state != State::Off) {
            change.cause = Cause::Restored;
        }
        changes_.push_back(change);
    }
}

std::vector<StateChange> Simulator::takeChanges() {
    std::vector<StateChange> taken;
    taken.swap(changes_);
    return taken;
}

}  // namespace vnk::sim
