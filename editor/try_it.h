#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulator.h"
#include "system_configuration.h"
#include "wiring_plan.h"

namespace vnk::editor {

using sim::Millis;

struct TryItKeyState {
    int key = 0;           // 1..12
    std::string name;      // "Button 3", as on the pad page
    int icon = 0;          // the icon number it shows
    std::string iconName;  // "Fan"
    bool lit = false;      // an output it drives is on, flashing, strobing or dimmed
    bool held = false;
    std::string description;  // "Button 3: Fan, lit", for a screen reader
};

struct TryItOutputState {
    int output = 0;
    std::string name;   // "High 1"
    std::string state;  // "off", "on", "flashing", "strobing", "dimmed 40%", "shed"
    std::string look;   // how to draw it: "off", "on", "flashing", "strobing", "dimmed", "shed"
    int level = 100;
    // Drawn lit at this moment: on, dimmed, or a flash's bright phase. Flashes keep their pace
    // in real time (1 Hz flashing, 5 Hz strobing) at x1 and x10 alike, and stop while paused.
    bool glowing = false;
    bool openCircuit = false;
    double load = 5;          // amperes
    std::string loadName;     // "Load of High 1 (A)"
    std::string currentText;  // "5 A" drawn now
    std::string description;  // "High 1: flashing, 5 A", "Low 3: on, open circuit"
};

struct TryItPageState {
    std::string title;  // "Try it"
    int page = 0;
    int pageCount = 1;
    std::string pageKeyText;  // "Page 2 of 5"
    std::string keypadName;   // "Keypad, page 2"
    std::vector<TryItKeyState> keys;
    int keyColumns = 4;      // the keypad as laid out: three rows of four
    std::string pageUpName;  // "Page up"
    std::string pageDownName;
    bool ignition = true;
    std::string ignitionName;  // "Ignition"
    std::string ignitionText;  // "Ignition on"
    bool running = false;
    std::string runText;  // "Run" or "Pause": what the clock button does
    int speed = 1;
    std::vector<int> speeds;              // 1 and 10
    std::string speedName;                // "Speed"
    std::vector<std::string> speedTexts;  // "×1", "×10"
    std::string resetText;                // "Reset"
    Millis time = 0;
    std::string clockText;                   // "12.4 s"
    std::string clockName;                   // "Clock: 12.4 s"
    std::string outputsName;                 // "Outputs in use"
    std::vector<std::string> outputColumns;  // "Output", "State", "Current", "Load (A)"
    std::vector<TryItOutputState> outputs;   // every output a key on a page in use drives
    double current = 0;                      // amperes
    int limit = 80;
    std::string currentText;       // "17.5 A of 80 A"
    std::string currentName;       // "Total current"
    int currentPermille = 0;       // of the limit, for the bar; above 1000 when over
    std::string logName;           // "What happened"
    std::vector<std::string> log;  // oldest first, the last kLogLength lines
    // What the last call added to the log, for a polite live region; "" when nothing.
    std::string announcement;
    std::uint64_t announcementId = 0;  // changes with each new announcement
};

// The "Try it" tab: the simulator running the session's configuration, its clock (run and
// pause, x1 and x10, reset), the loads and a log in the editor's words. The face forwards input
// and real time and draws page(); it follows edits by itself.
class TryIt {
  public:
    static constexpr std::size_t kLogLength = 200;

    explicit TryIt(const SystemConfiguration& configuration);
    // Outputs are named with what the plan says they power: "High 1 · Light bar".
    void nameOutputsFrom(const wiring::WiringPlan& plan) { plan_ = &plan; }

    // The clock.
    void run();
    void pause();
    void setSpeed(int speed);  // 1 or 10
    void reset();              // the start again: time 0, ignition on, page 1, all off
    bool running() const { return running_; }
    // Real time passing: while running, the simulated clock moves realMs x speed.
    void elapse(Millis realMs);
    // Real milliseconds until the simulator's next change while running; none when paused or
    // when nothing is due. A face waits at most this long before calling elapse().
    std::optional<Millis> realMsUntilNextChange() const;
    // How often a face redraws while running, for the clock and the flashing outputs.
    static constexpr Millis kRedrawMs = 50;

    // Input. Keys are 1..12 of the page shown; a refused key (already held, not held) is
    // ignored, as a real keypad cannot do it.
    void press(int key);
    void release(int key);
    void pageUp();
    void pageDown();
    void setIgnition(bool on);
    void setLoad(int output, double amps);  // clamped to 0..kMaxLoad
    static constexpr double kMaxLoad = 200;

    // The loads as the face keeps them per file: "5,5,12.5,…" (24 amperes, by output index).
    std::string loadsRecord() const;
    void restoreLoads(const std::string& record);  // anything unreadable: 5 A

    // What the tab shows; also adopts edits made to the configuration since the last call.
    TryItPageState page();
    const sim::Simulator& simulator() const;

    // Adopts edits of the configuration now. The session calls it after each edit, undo and
    // redo, so that an edit and its reverse both count, whenever the face draws.
    void follow();

  private:
    void noteChanges();
    void note(const std::string& line, Millis time);
    void startAnnouncement();
    std::string outputText(int output) const;

    const SystemConfiguration& configuration_;
    const wiring::WiringPlan* plan_ = nullptr;
    sim::Simulator simulator_;
    std::vector<std::string> log_;
    std::string announcement_;
    std::uint64_t announcementId_ = 0;
    bool running_ = false;
    int speed_ = 1;
    Millis shownMs_ = 0;  // real time run, for the flashes
};

}  // namespace vnk::editor
