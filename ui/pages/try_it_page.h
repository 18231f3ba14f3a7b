#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include "image_list.h"

namespace Ui {
class TryItPage;
}
namespace vnk::editor {
struct TryItPageState;
}
class ConfigurationDocument;
class FocusGrid;
class HoldKey;
class QDoubleSpinBox;
class QTimer;

// The "Try it" tab: the configuration running as the system would, with the keypad of the page
// shown, the page keys, the ignition, the clock, the outputs in use with their loads, the total
// current and a log. It draws what the session's simulator says and forwards the user's input;
// the clock moves with real time only while running and while the tab is shown.
class TryItPage : public QWidget {
    Q_OBJECT
  public:
    TryItPage(ConfigurationDocument& document, QWidget* parent = nullptr);
    ~TryItPage() override;

    // Makes the page's controls, once, and says whether it did: the window calls it when the
    // page is first shown.
    bool Build();

    // Where the clock's real time comes from, in milliseconds of a clock that never goes back;
    // tests put in one that moves only when they say.
    void setRealClock(std::function<qint64()> clock);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void ShowPage();
    void DrawKeys(const vnk::editor::TryItPageState& state);
    void ShowControls(const vnk::editor::TryItPageState& state);
    void ShowOutputs(const vnk::editor::TryItPageState& state);
    void ShowCurrent(const vnk::editor::TryItPageState& state);
    void ShowLog(const vnk::editor::TryItPageState& state);
    void Announce(const vnk::editor::TryItPageState& state);
    // Makes the table's rows for these outputs, each with its load box.
    void MakeOutputRows(const std::vector<int>& outputs);

    // Input, each followed by a redraw.
    void PressKey(int key);
    void ReleaseKey(int key);
    void RunOrPause();
    void ChooseSpeed(int index);
    void SetLoad(int output, double amps);

    // The clock: real time reaches the simulator only while it runs and the tab is shown.
    // CatchUp hands it the real time since it last had it, so that input comes at its moment.
    void CatchUp();
    void StartOrStopClock();
    void Tick();

    std::unique_ptr<Ui::TryItPage> ui;
    ConfigurationDocument& document_;
    std::array<HoldKey*, 12> keys_{};
    FocusGrid* keyGrid_ = nullptr;
    ImageList pageKeyPictures_;
    ImageList clockButtonPictures_;
    QImage buttonMask_;
    QTimer* clock_ = nullptr;
    QElapsedTimer monotonic_;
    std::function<qint64()> realClock_;
    // The real time handed to the simulator so far, while the clock runs.
    std::optional<qint64> handedOver_;
    // What each key's face was drawn from: icon, lit, pixel ratio; faces are made again only
    // when these change, or the custom icons do.
    struct Face {
        int icon = -1;
        bool lit = false;
        double dpr = 0;
    };
    std::array<Face, 12> faces_{};
    // The outputs the table's rows show, in order, and their load boxes.
    std::vector<int> rowOutputs_;
    std::vector<QDoubleSpinBox*> loadBoxes_;
    std::vector<int> speeds_;
    std::vector<std::string> columns_;  // the outputs table's captions, as last set
    std::vector<std::string> log_;
    std::uint64_t announcementId_ = 0;
    bool over_ = false;
};
