// The "Try it" tab through its controls: keys clicked and held with the mouse, touched, held
// with Space and Enter, the arrows in the keypad, the page keys, the ignition, the clock and the
// loads. What the tab shows must be what a fresh simulator gives for the same events on the same
// configuration.
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <map>
#include <optional>

#include "configuration_io.h"
#include "editor_texts.h"
#include "hold_key.h"
#include "setting_names.h"
#include "simulator.h"
#include "try_it_loads.h"
#include "window_fixture.h"

namespace {

using vnk::sim::Simulator;

namespace fs = std::filesystem;

constexpr int kHigh1 = vnk::OutputIndex(false, 0, 1);
constexpr int kHigh2 = vnk::OutputIndex(false, 0, 2);
constexpr int kHigh3 = vnk::OutputIndex(false, 0, 3);
constexpr int kHigh4 = vnk::OutputIndex(false, 0, 4);
constexpr int kHigh5 = vnk::OutputIndex(false, 0, 5);
constexpr int kLow1 = vnk::OutputIndex(true, 0, 1);
constexpr int kLow2 = vnk::OutputIndex(true, 0, 2);
constexpr int kLow3 = vnk::OutputIndex(true, 0, 3);

// Two pages, a key for each kind of function, one key driving two outputs of which one runs
// without the ignition.
vnk::SystemConfiguration TryItConfiguration() {
    vnk::SystemConfiguration configuration;
    auto& pages = configuration.buttonPadSettings.buttonPages;
    for (auto& page : pages)
        for (vnk::PadButton& button : page)
            button.drivesOutput = {};
    configuration.buttonPadSettings.pageCount = 2;
    const struct {
        int page, key, output, function;
    } drives[] = {
        {0, 1, kHigh1, 0},  // latched on/off
        {0, 2, kHigh2, 5},  // momentary
        {0, 3, kHigh3, 1},  // latched flashing
        {0, 4, kHigh4, 3},  // hold to strobe
        {0, 5, kLow1, 4},   // dimming
        {0, 6, kHigh5, 0},  // runs always, below
        {0, 6, kLow2, 0},   // runs with the ignition
        {1, 1, kLow3, 7},   // momentary strobing
    };
    for (const auto& d : drives) {
        pages[d.page][d.key - 1].drivesOutput[d.output] = 1;
        configuration.systemSettings.outputs[d.output].function = d.function;
        configuration.ApplyFunctionRules(d.output);
    }
    configuration.systemSettings.outputs[kHigh5].powerState = 1;  // runs without the ignition
    pages[1][0].icon = 20;
    return configuration;
}

class TryItTab : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        LoadThroughWindow(TryItConfiguration());
        reference = Simulator(Config());
        ShowTab("tabSheetTryIt");
    }

    const Simulator& Engine() { return Document().tryIt().simulator(); }
    HoldKey* Key(int key) {
        return Find<HoldKey>(QStringLiteral("btnTryKey%1").arg(key).toLatin1().constData());
    }
    QWidget* Focused() { return QApplication::focusWidget(); }

    // Each output's state as the table shows it, by output.
    std::map<int, QString> ShownStates() {
        std::map<int, QString> shown;
        auto* table = Find<QTableWidget>("twOutputs");
        for (int row = 0; row < table->rowCount(); ++row)
            for (int output = 0; output < vnk::kOutputCount; ++output)
                if (table->item(row, 0)->text() == QString::fromStdString(vnk::OutputName(output)))
                    shown[output] = table->item(row, 1)->text();
        return shown;
    }

    // The tab shows what the reference simulator says: the page, every lit key and the state of
    // every output in use.
    void ExpectShowsReference(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Text("lbTryPage"), QString::fromStdString(vnk::PageKeyLabel(
                                         reference.page() + 1, reference.pageCount())));
        for (int key = 1; key <= 12; ++key) {
            EXPECT_EQ(Key(key)->isLit(), reference.lit(key)) << "key " << key;
            EXPECT_EQ(Key(key)->isDown(), reference.held(key)) << "key " << key;
        }
        std::map<int, QString> expected;
        for (int output : {kHigh1, kHigh2, kHigh3, kHigh4, kHigh5, kLow1, kLow2, kLow3})
            expected[output] = QString::fromStdString(StateText(reference.status(output)));
        const std::map<int, QString> shown = ShownStates();
        EXPECT_EQ(shown.size(), expected.size());
        for (const auto& [output, state] : expected) {
            const auto at = shown.find(output);
            ASSERT_NE(at, shown.end()) << vnk::OutputName(output);
            EXPECT_EQ(at->second.toStdString(), state.toStdString()) << vnk::OutputName(output);
        }
        EXPECT_EQ(Find<QCheckBox>("cbIgnition")->isChecked(), reference.ignition());
    }

    // Runs the tab's clock until the simulator has moved `virtualMs` on, then pauses it, as a
    // user does with the Run and Pause button; the reference's clock follows to the same time.
    void RunClockFor(vnk::sim::Millis virtualMs) {
        const vnk::sim::Millis until = Engine().now() + virtualMs;
        Click("btnRunPause");
        ASSERT_TRUE(Document().tryIt().running());
        for (int guard = 0; guard < 500 && Engine().now() < until; ++guard)
            QTest::qWait(10);
        Click("btnRunPause");
        ASSERT_FALSE(Document().tryIt().running());
        ASSERT_GE(Engine().now(), until);
        reference.advanceTo(Engine().now());
        EXPECT_EQ(Text("lbClock"), QString::fromStdString(Document().tryIt().page().clockText));
    }

    void KeyEvent(QEvent::Type type, Qt::Key key, bool autoRepeat = false) {
        QWidget* target = Focused();
        ASSERT_NE(target, nullptr);
        QKeyEvent event(type, key, Qt::NoModifier,
                        key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
        QApplication::sendEvent(target, &event);
    }

    Simulator reference;
};

TEST_F(TryItTab, KeysPageKeysIgnitionClockAndLoadsShowWhatASimulatorGives) {
    ExpectShowsReference("at the start");

    // A click on a latched key: pressed and released.
    Click("btnTryKey1");
    reference.press(1);
    reference.release(1);
    ExpectShowsReference("High 1 latched on by a click");

    // The mouse held on a momentary key.
    QTest::mousePress(Key(2), Qt::LeftButton, {}, Key(2)->rect().center());
    reference.press(2);
    ExpectShowsReference("High 2 held");
    EXPECT_TRUE(Key(2)->isDown());
    QTest::mouseRelease(Key(2), Qt::LeftButton, {}, Key(2)->rect().center());
    reference.release(2);
    ExpectShowsReference("High 2 let go");

    // A finger on it.
    static QPointingDevice* const touchscreen = QTest::createTouchDevice();
    QTest::touchEvent(Key(2), touchscreen).press(0, Key(2)->rect().center());
    reference.press(2);
    ExpectShowsReference("High 2 touched");
    QTest::touchEvent(Key(2), touchscreen).release(0, Key(2)->rect().center());
    reference.release(2);
    ExpectShowsReference("the finger lifted");

    // Space held on a momentary key; the hold ends when the focus leaves the key, as the
    // Space key's release would go elsewhere.
    Key(2)->setFocus(Qt::TabFocusReason);
    KeyEvent(QEvent::KeyPress, Qt::Key_Space);
    reference.press(2);
    ExpectShowsReference("Space held on key 2");
    Find("cbSpeed")->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Key(2)->isHolding());
    reference.release(2);
    ExpectShowsReference("the focus left key 2");
    Choose("cbSpeed", QString::fromUtf8("\u00d710"));
    ASSERT_EQ(Document().tryIt().page().speed, 10);

    // The arrows move in the keypad; Space held on a key, its auto-repeat no new press (which
    // would switch the flashing off again).
    Key(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Focused(), Qt::Key_Right);
    ASSERT_EQ(Focused(), Key(3));
    KeyEvent(QEvent::KeyPress, Qt::Key_Space);
    KeyEvent(QEvent::KeyPress, Qt::Key_Space, true);
    KeyEvent(QEvent::KeyRelease, Qt::Key_Space, true);
    KeyEvent(QEvent::KeyPress, Qt::Key_Space, true);
    reference.press(3);
    ExpectShowsReference("Space held on key 3");
    KeyEvent(QEvent::KeyRelease, Qt::Key_Space);
    reference.release(3);
    ExpectShowsReference("High 3 flashing");

    // Space held on the hold-to-strobe key while the clock runs at x10 past its threshold.
    QTest::keyClick(Focused(), Qt::Key_Right);
    ASSERT_EQ(Focused(), Key(4));
    KeyEvent(QEvent::KeyPress, Qt::Key_Space);
    reference.press(4);
    RunClockFor(1300);
    ExpectShowsReference("High 4 held past its threshold");
    EXPECT_EQ(StateText(reference.status(kHigh4)), "strobing");
    KeyEvent(QEvent::KeyRelease, Qt::Key_Space);
    reference.release(4);
    ExpectShowsReference("High 4 let go");

    // Home and Down reach the dimming key; Enter held there while the clock runs.
    QTest::keyClick(Focused(), Qt::Key_Home);
    QTest::keyClick(Focused(), Qt::Key_Down);
    ASSERT_EQ(Focused(), Key(5));
    KeyEvent(QEvent::KeyPress, Qt::Key_Return);
    reference.press(5);
    RunClockFor(950);
    ExpectShowsReference("Low 1 dimming");
    EXPECT_EQ(reference.status(kLow1).state, vnk::sim::State::Dimmed);
    KeyEvent(QEvent::KeyRelease, Qt::Key_Return);
    reference.release(5);
    ExpectShowsReference("Low 1 dimmed");

    // The page keys, on the pad and as Page Up and Page Down.
    Click("btnTryPageDown");
    reference.pageDown();
    ExpectShowsReference("page key down");
    Key(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Focused(), Qt::Key_PageUp);
    reference.pageUp();
    ExpectShowsReference("Page Up");
    QTest::keyClick(Focused(), Qt::Key_PageDown);
    reference.pageDown();
    ASSERT_EQ(reference.page(), 1);
    QTest::mousePress(Key(1), Qt::LeftButton, {}, Key(1)->rect().center());
    reference.press(1);
    ExpectShowsReference("Low 3 strobing while held on page 2");
    QTest::mouseRelease(Key(1), Qt::LeftButton, {}, Key(1)->rect().center());
    reference.release(1);
    Click("btnTryPageUp");
    reference.pageUp();
    ExpectShowsReference("back on page 1");

    // The ignition: High 5 runs always, Low 2 only with the ignition.
    Click("btnTryKey6");
    reference.press(6);
    reference.release(6);
    Click("cbIgnition");
    reference.setIgnition(false);
    ExpectShowsReference("ignition off");
    Click("cbIgnition");
    reference.setIgnition(true);
    ExpectShowsReference("ignition on again");

    // A load typed in: over the 80 A limit, the lowest priorities are shed.
    Click("btnTryKey1");
    reference.press(1);
    reference.release(1);
    ASSERT_EQ(reference.status(kHigh1).state, vnk::sim::State::On);
    auto* load =
        Find<QDoubleSpinBox>(QStringLiteral("sbLoad%1").arg(kHigh1).toLatin1().constData());
    ASSERT_NE(load, nullptr);
    load->setFocus(Qt::TabFocusReason);
    load->selectAll();
    QTest::keyClicks(load, QStringLiteral("78"));
    QTest::keyClick(load, Qt::Key_Return);
    reference.setLoad(kHigh1, 78000);
    ExpectShowsReference("High 1 at 78 A");
    bool shed = false;
    for (int output = 0; output < vnk::kOutputCount; ++output)
        shed = shed || reference.status(output).state == vnk::sim::State::Shed;
    EXPECT_TRUE(shed);
    EXPECT_EQ(Find<QProgressBar>("pbTotalCurrent")->format(),
              QString::fromStdString(Document().tryIt().page().currentText));

    // What happened last is in the log, and what the last action added is announced.
    const vnk::editor::TryItPageState state = Document().tryIt().page();
    auto* log = Find<QListWidget>("lbLog");
    ASSERT_EQ(log->count(), static_cast<int>(state.log.size()));
    EXPECT_EQ(log->item(log->count() - 1)->text(), QString::fromStdString(state.log.back()));
    ASSERT_FALSE(state.announcement.empty());
    EXPECT_EQ(Find("lblTryItAnnouncement")->accessibleName(),
              QString::fromStdString(state.announcement));
}

TEST_F(TryItTab, TheClockMovesOnlyWhileRunningAndShown) {
    Click("btnTryKey3");
    const vnk::sim::Millis start = Engine().now();
    QTest::qWait(120);
    EXPECT_EQ(Engine().now(), start) << "paused";
    Click("btnRunPause");
    QTest::qWait(150);
    const vnk::sim::Millis shown = Engine().now();
    EXPECT_GE(shown - start, 100);
    ShowTab("tabSheetOptions");
    const vnk::sim::Millis left = Engine().now();
    QTest::qWait(150);
    EXPECT_EQ(Engine().now(), left) << "the tab is not shown";
    EXPECT_TRUE(Document().tryIt().running());
    ShowTab("tabSheetTryIt");
    // The flashing output is drawn as it flashes: its lamp lit and dark in turn.
    auto* table = Find<QTableWidget>("twOutputs");
    QTableWidgetItem* high3 = nullptr;
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text() == QStringLiteral("High 3")) high3 = table->item(row, 0);
    ASSERT_NE(high3, nullptr);
    QSet<QRgb> lamps;
    for (int i = 0; i < 60 && lamps.size() < 2; ++i) {
        lamps.insert(high3->icon().pixmap(12, 12).toImage().pixel(6, 6));
        QTest::qWait(25);
    }
    EXPECT_EQ(lamps.size(), 2);
    EXPECT_GT(Engine().now(), left);
    Click("btnReset");
    EXPECT_LT(Engine().now(), 100);
    EXPECT_EQ(StateText(Engine().status(kHigh3)), "off");
}

TEST_F(TryItTab, ALoadTypedIsThePlansEditUndoneAndSavedBesideTheFile) {
    const auto loadBox = [this](int output) {
        return Find<QDoubleSpinBox>(QStringLiteral("sbLoad%1").arg(output).toLatin1().constData());
    };
    const auto setLoad = [&](int output, double amps) {
        QDoubleSpinBox* box = loadBox(output);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::number(amps));
        QTest::keyClick(box, Qt::Key_Return);
    };
    const auto planLoad = [this](int output) {
        return Document().session().plan().outputs[output].load;
    };
    MarkSaved();
    setLoad(kHigh2, 12.5);
    EXPECT_EQ(planLoad(kHigh2), 12.5);
    EXPECT_EQ(Engine().load(kHigh2), 12500);
    EXPECT_TRUE(Modified());

    // Ctrl+Z in the box it was typed into undoes the document's edit.
    QTest::keyClick(loadBox(kHigh2), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(planLoad(kHigh2), std::nullopt);
    EXPECT_EQ(Engine().load(kHigh2), 5000) << "an output with no load set draws 5 A";
    ShowTab("tabSheetTryIt");
    EXPECT_EQ(loadBox(kHigh2)->value(), 5);
    QTest::keyClick(loadBox(kHigh2), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(planLoad(kHigh2), 12.5);
    ShowTab("tabSheetTryIt");
    EXPECT_EQ(loadBox(kHigh2)->value(), 12.5);

    // Saved beside the file, and read with it.
    const fs::path first = dir / "first.vnk";
    ASSERT_EQ(Document().save(QString::fromStdString(first.string())).code, 0);
    ASSERT_TRUE(fs::exists(dir / "first.wiring.json"));
    Click("btnNew");
    EXPECT_EQ(Engine().load(kHigh2), 5000);
    ASSERT_TRUE(window->openFile(QString::fromStdString(first.string())));
    ShowTab("tabSheetTryIt");
    EXPECT_EQ(loadBox(kHigh2)->value(), 12.5);
    EXPECT_FALSE(Modified());
}

TEST_F(TryItTab, LoadsKeptOnThisComputerBeforePlansAreTakenInOnceAtOpen) {
    const fs::path file = dir / "kept.vnk";
    ASSERT_EQ(vnk::SaveToFile(TryItConfiguration(), file).code, 0);
    const QString path = QString::fromStdString(file.string());
    // The record of the editions before plans: one load per output, 5 A meaning none set.
    QStringList record;
    for (int output = 0; output < 24; ++output)
        record << (output == kLow1 ? QStringLiteral("7") : QStringLiteral("5"));
    StoreTryItLoads(path, record.join(QLatin1Char(',')));

    ASSERT_TRUE(window->openFile(path));
    EXPECT_EQ(Document().session().plan().outputs[kLow1].load, 7.0);
    EXPECT_EQ(Document().session().plan().outputs[kHigh1].load, std::nullopt);
    EXPECT_EQ(Engine().load(kLow1), 7000);
    EXPECT_FALSE(Modified()) << "taken in, not an edit";
    EXPECT_FALSE(Document().canUndo());

    // Loads now go with the plan: the record is read, never written again.
    ShowTab("tabSheetTryIt");
    auto* box = Find<QDoubleSpinBox>(QStringLiteral("sbLoad%1").arg(kLow1).toLatin1().constData());
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("9"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(Document().save(path).code, 0);
    EXPECT_EQ(StoredTryItLoads(path), record.join(QLatin1Char(',')));
    ASSERT_TRUE(window->openFile(path));
    EXPECT_EQ(Document().session().plan().outputs[kLow1].load, 9.0) << "the plan's load wins";
}

}  // namespace
