#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "system_configuration.h"

namespace vnk::sim {

// Milliseconds on the simulator's own clock, from 0 at the start.
using Millis = std::int64_t;

// Currents are kept in milliamps, and what an output draws in milliamp-percent (load x level),
// so sums and comparisons with the limit are exact.
using Milliamps = std::int64_t;

inline constexpr int kKeyCount = kButtonsPerPage;  // the keys of a page, 1..12
inline constexpr Milliamps kStartLoad = 5000;      // every load at the start: 5 A

enum class State : std::uint8_t { Off, On, Flashing, Strobing, Dimmed, Shed };

struct OutputStatus {
    State state = State::Off;
    int level = 100;  // percent, for Dimmed
    bool openCircuit = false;
    // What it draws now, in milliamp-percent (load x level); 0 when off or shed.
    std::int64_t drawn = 0;

    bool operator==(const OutputStatus&) const = default;
};

// "off", "on", "flashing", "strobing", "dimmed 40%", "shed".
std::string StateText(const OutputStatus& status);

// Why an output's state changed.
enum class Cause : std::uint8_t {
    Press,
    Release,
    Hold,     // a key held long enough: strobing
    Dimming,  // a held dimming output's level moved
    Timeout,  // its timeout passed
    Ignition,
    Shed,      // the total went over the limit
    Restored,  // the total fell and it fits again
    Setting,   // the configuration or a load was changed
};

struct StateChange {
    Millis time = 0;
    int output = 0;
    OutputStatus status;
    Cause cause = Cause::Setting;
    // For Shed: the total that went over the limit, in milliamp-percent.
    std::int64_t total = 0;
};

// Why a key event was refused.
enum class KeyRefusal : std::uint8_t { None, NoSuchKey, AlreadyHeld, NotHeld };

// The system running a configuration: the keypad, the ignition, the outputs' functions,
// timeouts and memorised states, and shedding under the current limit. Deterministic and
// driven by events: the clock moves only when told, straight to each change it brings.
class Simulator {
  public:
    explicit Simulator(const SystemConfiguration& configuration = SystemConfiguration());

    // Back to the start (ignition on, page 1, every output off, the clock at 0); the loads stay.
    void reset();

    // Follows an edited configuration: what still applies stays (the clock, the ignition, the
    // page if still in use, the outputs whose function, power state and timeout are unchanged);
    // an output that changed, or that is no longer in use, is switched off and is not brought
    // back by the ignition.
    void setConfiguration(const SystemConfiguration& configuration);
    const SystemConfiguration& configuration() const { return configuration_; }

    Millis now() const { return now_; }
    // When the clock next brings a change (a hold threshold, a dimming step, a timeout).
    std::optional<Millis> nextChange() const;
    // Moves the clock to `time` (ignored if before now), making each change due on the way.
    void advanceTo(Millis time);

    // Events, at the clock's time.
    void setIgnition(bool on);
    KeyRefusal press(int key);    // key 1..12 of the page shown
    KeyRefusal release(int key);  // the key as pressed, whatever page is shown now
    void pageUp();                // the next page in use, wrapping
    void pageDown();
    void setLoad(int output, Milliamps load);  // negative loads count as 0

    bool ignition() const { return ignition_; }
    int page() const { return page_; }  // 0-based
    int pageCount() const;
    bool held(int key) const;
    Milliamps load(int output) const { return outputs_[output].load; }
    OutputStatus status(int output) const;
    // Lit: any output the key drives on the page shown is on, flashing, strobing or dimmed.
    bool lit(int key) const;
    std::int64_t total() const;  // milliamp-percent
    // The configuration's limit, a step above what the modules allow counting as the highest
    // they allow (as the editor loads and shows it).
    int limitAmps() const;
    bool inSystem(int output) const;
    // The system has it and a key on a page in use drives it: only these can be switched on.
    bool inUse(int output) const;

    // The state changes since the last call, in the order they happened.
    std::vector<StateChange> takeChanges();

  private:
    struct Output {
        Milliamps load = kStartLoad;
        bool latchedOn = false;
        int level = 100;
        bool strobingNow = false;   // hold-to-strobe held past its threshold
        int holdKey = -1;           // the key whose press switched it on, while held
        Millis holdFrom = 0;        // that press's time
        Millis dimSteps = 0;        // dimming steps made since that press
        std::uint32_t holders = 0;  // momentary: the keys holding it, a bit each
        bool shed = false;
        std::int64_t shedTotal = 0;
        std::optional<Millis> timeoutAt;
        bool remembered = false;
        int rememberedLevel = 100;
    };

    const OutputSettings& settings(int output) const;
    bool latched(int output) const;
    bool followsIgnition(int output) const;
    bool isOffByIgnition(int output) const;
    State wanted(int output) const;  // the state before shedding
    std::int64_t wantedDraw(int output) const;
    OutputStatus computeStatus(int output) const;
    std::optional<Millis> nextChangeOf(int output) const;
    void switchOn(int output, Millis from);
    void switchOff(int output);
    void pressOutput(int output, int key);
    void releaseOutput(int output, int key);
    void fireDue(int output, Millis time);
    void balance();
    // Runs `step`, balances the current, and records every state it changed, by `cause` or by
    // each output's own in `causes`.
    template <typename Step>
    void changeWith(Cause cause, Step&& step,
                    const std::array<Cause, kOutputCount>* causes = nullptr);

    SystemConfiguration configuration_;
    std::array<Output, kOutputCount> outputs_{};
    std::array<bool, kKeyCount> keys_{};  // held
    Millis now_ = 0;
    bool ignition_ = true;
    int page_ = 0;
    std::vector<StateChange> changes_;
};

}  // namespace vnk::sim
