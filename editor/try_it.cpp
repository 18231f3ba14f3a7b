#include "try_it.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editing_session.h"
#include "editor_texts.h"
#include "setting_names.h"
#include "simulation_report.h"
#include "try_it_texts.h"
#include "wiring_texts.h"

namespace vnk::editor {
namespace {

constexpr Millis kFlashHalf = 500;   // flashing: 1 Hz
constexpr Millis kStrobeHalf = 100;  // strobing: 5 Hz

std::string Amps(std::int64_t milliampPercent) {
    return sim::AmpsText(milliampPercent) + " A";
}

sim::Milliamps ToMilliamps(double amps) {
    if (!std::isfinite(amps)) return sim::kStartLoad;
    return static_cast<sim::Milliamps>(std::llround(std::clamp(amps, 0.0, TryIt::kMaxLoad) * 1000));
}

// "12.4 s" within the first minute, then "1:05.0", then "1:00:05.0".
std::string ClockText(Millis time) {
    const long long tenths = time / 100;
    const long long seconds = tenths / 10;
    char text[48];
    if (seconds < 60)
        std::snprintf(text, sizeof text, "%lld.%lld s", seconds, tenths % 10);
    else if (seconds < 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld.%lld", seconds / 60, seconds % 60,
                      tenths % 10);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%lld", seconds / 3600,
                      seconds / 60 % 60, seconds % 60, tenths % 10);
    return text;
}

const char* LookText(sim::State state) {
    switch (state) {
        case sim::State::Off:
            return "off";
        case sim::State::On:
            return "on";
        case sim::State::Flashing:
            return "flashing";
        case sim::State::Strobing:
            return "strobing";
        case sim::State::Dimmed:
            return "dimmed";
        case sim::State::Shed:
            return "shed";
    }
    return "off";
}

bool Glowing(sim::State state, Millis time) {
    switch (state) {
        case sim::State::On:
        case sim::State::Dimmed:
            return true;
        case sim::State::Flashing:
            return time / kFlashHalf % 2 == 0;
        case sim::State::Strobing:
            return time / kStrobeHalf % 2 == 0;
        default:
            return false;
    }
}

bool SameRunningSettings(const SystemConfiguration& a, const SystemConfiguration& b) {
    return a.systemSettings == b.systemSettings &&
           a.buttonPadSettings.buttonPages == b.buttonPadSettings.buttonPages &&
           a.buttonPadSettings.pageCount == b.buttonPadSettings.pageCount;
}

}  // namespace

TryIt::TryIt(const SystemConfiguration& configuration)
    : configuration_(configuration), simulator_(configuration) {}

void TryIt::follow() {
    if (SameRunningSettings(configuration_, simulator_.configuration())) return;
    simulator_.setConfiguration(configuration_);
    noteChanges();
}

void TryIt::run() {
    follow();
    running_ = true;
}

void TryIt::pause() {
    running_ = false;
}

void TryIt::setSpeed(int speed) {
    speed_ = speed >= 10 ? 10 : 1;
}

void TryIt::reset() {
    std::array<sim::Milliamps, kOutputCount> loads;
    for (int o = 0; o < kOutputCount; ++o)
        loads[o] = simulator_.load(o);
    simulator_ = sim::Simulator(configuration_);
    for (int o = 0; o < kOutputCount; ++o)
        simulator_.setLoad(o, loads[o]);
    simulator_.takeChanges();
    log_.clear();
    announcement_.clear();
    ++announcementId_;
}

void TryIt::elapse(Millis realMs) {
    follow();
    if (!running_ || realMs <= 0) return;
    shownMs_ += realMs;
    startAnnouncement();
    simulator_.advanceTo(simulator_.now() + realMs * speed_);
    noteChanges();
}

std::optional<Millis> TryIt::realMsUntilNextChange() const {
    if (!running_) return std::nullopt;
    const std::optional<Millis> next = simulator_.nextChange();
    if (!next) return std::nullopt;
    return (std::max<Millis>(*next - simulator_.now(), 0) + speed_ - 1) / speed_;
}

void TryIt::press(int key) {
    follow();
    startAnnouncement();
    simulator_.press(key);
    noteChanges();
}

void TryIt::release(int key) {
    follow();
    startAnnouncement();
    simulator_.release(key);
    noteChanges();
}

void TryIt::pageUp() {
    follow();
    simulator_.pageUp();
}

void TryIt::pageDown() {
    follow();
    simulator_.pageDown();
}

void TryIt::setIgnition(bool on) {
    follow();
    if (on == simulator_.ignition()) return;
    startAnnouncement();
    note(std::string(on ? kIgnitionOnText : kIgnitionOffText), simulator_.now());
    simulator_.setIgnition(on);
    noteChanges();
}

void TryIt::setLoad(int output, double amps) {
    follow();
    startAnnouncement();
    simulator_.setLoad(output, ToMilliamps(amps));
    noteChanges();
}

std::string TryIt::loadsRecord() const {
    std::string record;
    for (int o = 0; o < kOutputCount; ++o) {
        if (o) record += ',';
        record += sim::AmpsText(simulator_.load(o) * 100);
    }
    return record;
}

void TryIt::restoreLoads(const std::string& record) {
    std::size_t at = 0;
    for (int o = 0; o < kOutputCount; ++o) {
        double amps = sim::kStartLoad / 1000.0;
        if (at <= record.size()) {
            const std::size_t end = std::min(record.find(',', at), record.size());
            const std::string field = record.substr(at, end - at);
            char* stop = nullptr;
            const double read = std::strtod(field.c_str(), &stop);
            if (!field.empty() && stop && *stop == '\0') amps = read;
            at = end + 1;
        }
        simulator_.setLoad(o, ToMilliamps(amps));
    }
    simulator_.takeChanges();
}

void TryIt::startAnnouncement() {
    announcement_.clear();
}

std::string TryIt::outputText(int output) const {
    return plan_ ? wiring::NamedOutputText(OutputName(output), plan_->outputs[output].name)
                 : OutputName(output);
}

void TryIt::note(const std::string& line, Millis time) {
    const std::string entry = ClockText(time) + ": " + line;
    log_.push_back(entry);
    if (log_.size() > kLogLength) log_.erase(log_.begin(), log_.end() - kLogLength);
    if (!announcement_.empty()) announcement_ += ". ";
    announcement_ += entry;
    ++announcementId_;
}

void TryIt::noteChanges() {
    const std::string limit = std::to_string(simulator_.limitAmps()) + " A";
    for (const sim::StateChange& change : simulator_.takeChanges()) {
        // Each dimming step, back to 100 % too, would flood the log; the outputs' list shows the
        // level.
        if (change.cause == sim::Cause::Dimming) continue;
        const std::string name = outputText(change.output);
        const std::string state = sim::StateText(change.status);
        std::string line;
        switch (change.cause) {
            case sim::Cause::Shed:
                line = name + " shed: " + Amps(change.total) + " over the " + limit + " limit";
                break;
            case sim::Cause::Restored:
                line = name + " " + state + " again, within the " + limit + " limit";
                break;
            case sim::Cause::Timeout:
                line = name + " " + state + ": timeout of " +
                       TimeoutText(configuration_.systemSettings.outputs[change.output].timeout);
                break;
            case sim::Cause::Ignition:
                line = name + " " + state +
                       (change.status.state == sim::State::Off ? ": ignition off"
                                                               : ": restored on ignition");
                break;
            default:
                line = name + " " + state;
                break;
        }
        if (change.status.openCircuit) line += ", " + std::string(kOpenCircuitText);
        note(line, change.time);
    }
}

TryItPageState TryIt::page() {
    follow();
    TryItPageState state;
    const Millis now = simulator_.now();
    state.title = std::string(kTryItTitle);
    state.page = simulator_.page();
    state.pageCount = simulator_.pageCount();
    state.pageKeyText = PageKeyLabel(state.page + 1, state.pageCount);
    state.keypadName = std::string(kKeypadName) + ", page " + std::to_string(state.page + 1);
    const auto& buttons = configuration_.buttonPadSettings.buttonPages[state.page];
    for (int key = 1; key <= sim::kKeyCount; ++key) {
        TryItKeyState k;
        k.key = key;
        k.name = PadButtonName(key);
        k.icon = buttons[key - 1].icon;
        k.iconName = LibraryIconName(k.icon);
        k.lit = simulator_.lit(key);
        k.held = simulator_.held(key);
        k.description = k.name + ": " + k.iconName + (k.lit ? ", " + std::string(kLitText) : "");
        state.keys.push_back(std::move(k));
    }
    state.pageUpName = std::string(kPageUpName);
    state.pageDownName = std::string(kPageDownName);
    state.ignition = simulator_.ignition();
    state.ignitionName = std::string(kIgnitionName);
    state.ignitionText = std::string(state.ignition ? kIgnitionOnText : kIgnitionOffText);
    state.running = running_;
    state.runText = std::string(running_ ? kPauseText : kRunText);
    state.speed = speed_;
    state.speeds = {1, 10};
    state.speedName = std::string(kSpeedName);
    state.speedTexts.assign(kSpeedTexts.begin(), kSpeedTexts.end());
    state.resetText = std::string(kResetText);
    state.time = now;
    state.clockText = ClockText(now);
    state.clockName = std::string(kClockName) + ": " + state.clockText;

    state.outputsName = std::string(kOutputsInUseName);
    state.outputColumns.assign(kOutputColumns.begin(), kOutputColumns.end());
    for (int o = 0; o < kOutputCount; ++o) {
        if (!simulator_.inUse(o)) continue;
        const sim::OutputStatus status = simulator_.status(o);
        TryItOutputState out;
        out.output = o;
        out.name = outputText(o);
        out.state = sim::StateText(status);
        out.look = LookText(status.state);
        out.level = status.level;
        out.glowing = Glowing(status.state, shownMs_);
        out.openCircuit = status.openCircuit;
        out.load = static_cast<double>(simulator_.load(o)) / 1000.0;
        out.loadName = std::string(kLoadName) + " " + out.name + " (A)";
        out.currentText = Amps(status.drawn);
        out.description = out.name + ": " + out.state;
        if (status.state != sim::State::Off && status.state != sim::State::Shed)
            out.description += ", " + out.currentText;
        if (status.openCircuit) out.description += ", " + std::string(kOpenCircuitText);
        state.outputs.push_back(std::move(out));
    }
    const std::int64_t total = simulator_.total();
    state.current = static_cast<double>((total + 500) / 1000) / 100.0;
    state.limit = simulator_.limitAmps();
    state.currentText = Amps(total) + " of " + std::to_string(state.limit) + " A";
    state.currentName = std::string(kTotalCurrentName);
    state.currentPermille = static_cast<int>(total / (state.limit * 100LL));
    state.logName = std::string(kLogName);
    state.log = log_;
    state.announcement = announcement_;
    state.announcementId = announcementId_;
    return state;
}

const sim::Simulator& TryIt::simulator() const {
    return simulator_;
}

}  // namespace vnk::editor
