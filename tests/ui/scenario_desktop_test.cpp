// The table of user scenarios (tests/scenarios/editor_scenarios.txt) done through the desktop's
// real widgets on the offscreen platform: each step as a user does it (controls found by their
// object names or by what a screen reader calls them, mouse clicks, keys to the focused control),
// then what the widgets show read back and compared, field by field, with what the editing
// session showed after the same step (the reference file the scenarios.reference test writes),
// and every saved file compared byte for byte. Every dialog a step brings is checked against
// what its verb implies; Try it's clock moves only when a step says so.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <map>
#include <memory>

#include "editor_texts.h"
#include "reference_file.h"
#include "scenario_table.h"
#include "scripted_dialogs.h"
#include "square_keys.h"
#include "test_support.h"
#include "tform1.h"
#include "try_it_page.h"
#include "try_it_texts.h"

namespace {

using namespace vnk::scenarios;
namespace fs = std::filesystem;

// File names in the table are relative to this folder; steps that open a picture or a
// configuration join them to it.
const fs::path kSourceDir = VNK_SOURCE_DIR;

// Filled by the first call of TheTable when the table cannot be read, and left empty otherwise.
std::string tableError;

// Reads the table once, on the first call, and hands out the same vector afterwards, so indices
// and references into it stay good for the whole run. The first call comes while the test
// parameters are being made, outside any test, so a TableError is kept as text instead of being
// let through there.
const std::vector<Scenario>& TheTable() {
    static const std::vector<Scenario> scenarios = [] {
        try {
            return LoadScenarios(VNK_SCENARIO_TABLE);
        } catch (const TableError& error) {
            tableError = error.what();  // DesktopTable.RunsAsAWhole fails with it
            return std::vector<Scenario>();
        }
    }();
    return scenarios;
}

// The scenarios are handed to the test suite as positions in TheTable, from 0. A table that could
// not be read gives no positions and so no scenario tests, which is why a separate test has to
// report it.
std::vector<int> ScenarioIndices() {
    std::vector<int> indices;
    for (std::size_t i = 0; i < TheTable().size(); ++i)
        indices.push_back(static_cast<int>(i));
    return indices;
}

// Q and S convert between the table's UTF-8 strings and Qt's UTF-16 ones, so that characters
// beyond ASCII, such as the middle dot in a tile's name, compare equal after the conversion.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// A step that cannot be done in the window as the table says.
struct StepProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every dialog the window showed, in order, answered as the scripted ones are.
class ScenarioDialogs : public ScriptedDialogs {
  public:
    enum class Kind { Question, Message, OpenFile, OpenPicture, SaveFile, SaveSheet, Print };
    struct Shown {
        Kind kind;
        QString text;
    };
    // Grows over the whole scenario and is not cleared between steps. Run remembers its length
    // before doing a step and looks at the entries added after that.
    QList<Shown> shown;

    // The dialog is noted before the scripted answer is asked for, as in the other overrides, so
    // it is on record whatever the base class makes of it. Title and text are joined with a bar,
    // the form in which UnexpectedDialogs compares them.
    bool confirm(const QString& title, const QString& text) override {
        shown.append({Kind::Question, title + QLatin1Char('|') + text});
        return ScriptedDialogs::confirm(title, text);
    }
    std::optional<int> choose(const QString& title, const QString& text,
                              const QStringList& offered) override {
        // A choice counts as a question like confirm's, so its wording is held to the same
        // abandon-changes text.
        shown.append({Kind::Question, title + QLatin1Char('|') + text});
        return ScriptedDialogs::choose(title, text, offered);
    }
    void inform(const QString& text, const QString& reason) override {
        shown.append({Kind::Message, text});
        ScriptedDialogs::inform(text, reason);
    }
    std::optional<QString> openFile(const QString& filter) override {
        shown.append({Kind::OpenFile, filter});
        return ScriptedDialogs::openFile(filter);
    }
    std::optional<QString> openPicture(const QString& filter) override {
        shown.append({Kind::OpenPicture, filter});
        return ScriptedDialogs::openPicture(filter);
    }
    std::optional<QString> saveFile(const QString& filter, const QString& suggested) override {
        shown.append({Kind::SaveFile, suggested});
        return ScriptedDialogs::saveFile(filter, suggested);
    }
    std::optional<QString> saveSheet(const QString& filter, const QString& suggested) override {
        shown.append({Kind::SaveSheet, suggested});
        return ScriptedDialogs::saveSheet(filter, suggested);
    }
    bool print(int pages,
               const std::function<void(QPainter&, const QRectF&, int)>& render) override {
        shown.append({Kind::Print, {}});
        return ScriptedDialogs::print(pages, render);
    }
};

// Words for a dialog as they read in the middle of a failure message, such as "a save dialog did
// not come". The return after the switch serves a value outside the enumerators.
const char* KindName(ScenarioDialogs::Kind kind) {
    using Kind = ScenarioDialogs::Kind;
    switch (kind) {
        case Kind::Question:
            return "a question";
        case Kind::Message:
            return "a message";
        case Kind::OpenFile:
            return "an open dialog";
        case Kind::OpenPicture:
            return "a picture's open dialog";
        case Kind::SaveFile:
            return "a save dialog";
        case Kind::SaveSheet:
            return "the sheet's save dialog";
        case Kind::Print:
            return "a print dialog";
    }
    return "a dialog";
}

// The dialogs one doing of a step may bring, in their order: each kind at least `least` and at
// most `most` times. Messages come only where the editor can refuse or fail; the only question
// is whether to abandon the changes.
struct DialogRule {
    ScenarioDialogs::Kind kind;
    int least;
    int most;
};

// The order of the rules matters. Load accepts an open dialog alone, or a question, an open dialog
// and a message. An open dialog followed by a question fails, because the question's rule has been
// passed by then.
std::vector<DialogRule> DialogsOf(Verb verb) {
    using Kind = ScenarioDialogs::Kind;
    switch (verb) {
        case Verb::New:
            return {{Kind::Question, 0, 1}};
        case Verb::Load:
            return {{Kind::Question, 0, 1}, {Kind::OpenFile, 1, 1}, {Kind::Message, 0, 1}};
        case Verb::Save:
            return {{Kind::Message, 0, 1}};
        case Verb::SaveAs:
            return {{Kind::SaveFile, 1, 1}, {Kind::Message, 0, 1}};
        case Verb::CustomIcon:
            return {{Kind::OpenPicture, 1, 1}, {Kind::Message, 0, 1}};
        case Verb::RemoveCustomIcon:
            return {{Kind::Message, 0, 1}};
        // The other verbs bring no dialogs, so one that comes with them is reported.
        default:
            return {};
    }
}

// What is wrong with the dialogs `shown` for one doing of `verb`; "" when nothing.
std::string UnexpectedDialogs(Verb verb, const QList<ScenarioDialogs::Shown>& shown) {
    const QString abandon = Q(std::string(vnk::kQuestionTitle)) + QLatin1Char('|') +
                            Q(std::string(vnk::kAbandonChangesQuestion));
    qsizetype at = 0;
    for (const DialogRule& rule : DialogsOf(verb)) {
        int count = 0;
        while (at < shown.size() && shown[at].kind == rule.kind && count < rule.most) {
            // The kind alone does not settle a question: another wording would have been answered
            // with the yes meant for abandoning the changes.
            if (rule.kind == ScenarioDialogs::Kind::Question && shown[at].text != abandon)
                return "the question \"" + S(shown[at].text) + "\" came";
            ++count;
            ++at;
        }
        // Too few is reported at the rule that lacks them. For Load with nothing shown, the
        // question's rule passes with 0, then the open dialog's rule asks for 1 and the text is
        // "an open dialog did not come".
        if (count < rule.least) return std::string(KindName(rule.kind)) + " did not come";
    }
    // Dialogs left over came too often, in the wrong order or are of a kind the verb does not
    // bring; the first of them is named.
    if (at == shown.size()) return {};
    return std::string(KindName(shown[at].kind)) + " came that the step does not bring (\"" +
           S(shown[at].text) + "\")";
}

// Holds one scenario's window, dialogs, clock and scratch folder, made afresh for each test. Run
// takes a step through Do, which finds controls and sends them mouse and key events, and then has
// Observe read the window. Helpers report an impossible step by throwing StepProblem, which Run
// turns into the step's problem text.
class DesktopScenario : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        window = std::make_unique<TForm1>(dialogs);
        window->setTerminateApplication([] {});
        window->show();
        // A fatal failure in SetUp keeps the test body from running, so the steps do not start on
        // a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Each step reads the lists and keys of pages not shown as well.
        window->buildPages();
        // Try it's clock moves only when a step says time passes.
        auto* tryIt = window->findChild<TryItPage*>();
        ASSERT_NE(tryIt, nullptr);
        // The callback gives the page clockNow, which stands still until a TimePasses step adds to
        // it, and counts its calls so that the step can wait for the page to have looked. It
        // reaches into this fixture, so the window must not outlive it.
        tryIt->setRealClock([this] {
            ++clockReads;
            return clockNow;
        });
        // Key relies on the application's focus widget, and there is none until a window is
        // active.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The window works with `dialogs` and with the clock callback, both owned by the fixture, so
    // it is destroyed while they still exist.
    void TearDown() override { window.reset(); }

    // What a screen reader calls a control: its name, or for a list the label it is labelled by.
    static QString SpokenName(QObject* control) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        if (!face) return {};
        if (face->role() == QAccessible::ComboBox) {
            const auto labels = face->relations(QAccessible::Label);
            if (!labels.isEmpty()) return labels.first().first->text(QAccessible::Name);
        }
        return face->text(QAccessible::Name);
    }
    // Real buttons answer for themselves. Other widgets, which may be drawn by hand, are asked for
    // the checked state they report to a screen reader; one that reports nothing counts as
    // unchecked.
    static bool Checked(QWidget* control) {
        if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->isChecked();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        return face && face->state().checked;
    }

    QTabWidget* Tabs() { return window->findChild<QTabWidget*>(QStringLiteral("PageControl1")); }
    QWidget* ShownTab() { return Tabs() ? Tabs()->currentWidget() : nullptr; }

    // A control by object name, on the tab shown (or outside the tabs).
    template <typename T = QWidget>
    T* Find(const char* name) {
        // isVisible() is true for a widget whose parents are shown too, so a control on another
        // tab is found by name and then refused. A scenario has to change the tab first, as a user
        // would.
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        if (!control) throw StepProblem(std::string("the window has no ") + name);
        if (!control->isVisible()) throw StepProblem(std::string(name) + " is not shown");
        return control;
    }
    // The shown controls a screen reader calls `name`.
    template <typename T = QWidget>
    QList<T*> AllNamed(const QString& name) {
        QList<T*> found;
        for (T* control : window->findChildren<T*>())
            if (control->isVisible() && SpokenName(control) == name) found << control;
        return found;
    }
    template <typename T = QWidget>
    T* Named(const std::string& name) {
        const QList<T*> found = AllNamed<T>(Q(name));
        // Two controls of one name are refused like none at all: picking one of them would let the
        // step pass on the wrong control.
        if (found.size() != 1)
            throw StepProblem(found.empty() ? "no control called \"" + name + "\" is shown"
                                            : "more than one control is called \"" + name + "\"");
        return found.first();
    }

    // Lets the events posted by the last click or key run before the window is looked at or the
    // next input is sent.
    static void Settle() { QCoreApplication::processEvents(); }
    void Click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        Settle();
    }
    // Keys go where the keyboard's focus is: an open menu, else the focused control.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // An open menu or list takes the keyboard without becoming the focus widget, so it is
        // asked for first. The target is looked up for each key, so after a key that opens a
        // submenu the next one goes there.
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        if (!target) target = window.get();
        QTest::keyClick(target, key, modifiers);
        Settle();
    }

    // Two ways into a list: ListChoose opens it and clicks the entry, while the other verbs press
    // an arrow key on the closed box.
    void ChooseInList(const Action& action) {
        auto* list = Named<QComboBox>(action.name);
        if (!list->isEnabled()) throw StepProblem("the " + action.name + " list is disabled");
        if (action.verb == Verb::ListChoose) {
            // The entry has to match in full and in case; findText gives -1 when it does not, and
            // the step fails before the list is opened.
            const int index = list->findText(Q(action.entry));
            if (index < 0) throw StepProblem("the " + action.name + " list has no " + action.entry);
            list->showPopup();
            QAbstractItemView* view = list->view();
            if (!QTest::qWaitForWindowExposed(view->window()))
                throw StepProblem("the " + action.name + " list does not open");
            const QModelIndex item = view->model()->index(index, 0);
            // An entry scrolled out of view has its rectangle outside the viewport, and a click at
            // that point would miss it.
            view->scrollTo(item);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(item).center());
            Settle();
            return;
        }
        // The user is in the list already, as after Tab.
        list->setFocus(Qt::TabFocusReason);
        // On a closed list an arrow key moves the choice by one entry without opening it.
        Key(action.verb == Verb::ListNext ? Qt::Key_Down : Qt::Key_Up);
    }

    // Picks a page count from the page key's menu by keyboard. Down goes to the first entry, Right
    // opens its submenu on the first count, and further Downs go on from there, hence the loop
    // from 1: 3 pages take Down, Right, Down, Down, Return.
    void ChoosePageCount(int pages) {
        Click(Find("lblCurrentPage"));
        if (!QApplication::activePopupWidget()) throw StepProblem("the page key opens no menu");
        Key(Qt::Key_Down);
        Key(Qt::Key_Right);
        for (int i = 1; i < pages; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        // An accepted choice closes the menu. One still open would also swallow the keys of later
        // steps.
        if (QApplication::activePopupWidget()) throw StepProblem("the page menu stays open");
    }

    void SetTick(const Action& action) {
        QCheckBox* box = nullptr;
        // The caption alone is not enough, as another box may carry the same text; the object
        // name's prefix limits the search to the output map.
        for (QCheckBox* candidate : window->findChildren<QCheckBox*>())
            if (candidate->isVisible() && candidate->text() == Q(action.name) &&
                candidate->objectName().startsWith(QStringLiteral("cbBtnMap")))
                box = candidate;
        if (!box) throw StepProblem("the output map has no box " + action.name);
        const bool tick = action.verb == Verb::Tick;
        // A click toggles the box, so clicking one already in the wanted state would do the
        // opposite of what the step says.
        if (box->isChecked() == tick)
            throw StepProblem("the box " + action.name + " is " + (tick ? "" : "not ") +
                              "ticked already");
        Click(box);
    }

    // Opens the picture, sets the square with the preview's keys and adds the icon. The answer to
    // the open dialog has to be queued before the click, because the dialog is answered while the
    // click is being handled.
    void MakeCustomIcon(const Action& action) {
        dialogs.fileAnswers.push_back(Q((kSourceDir / action.name).string()));
        Click(Find("btnLoadNewImage"));
        // A message more than Run counted at the start of the step means the picture was refused.
        // There is no preview to steer then, and the message itself is compared as part of the
        // observation.
        if (dialogs.messages.size() > messagesBefore) return;  // not a picture
        QWidget* preview = Find("PaintBox1");
        preview->setFocus(Qt::TabFocusReason);
        const SquareKeys keys = KeysForSquare(action);
        for (int i = 0; i < keys.zoomIns; ++i)
            Key(Qt::Key_Plus);
        // A negative count means zooming out: -2 skips the loop above and presses Minus twice.
        for (int i = 0; i > keys.zoomIns; --i)
            Key(Qt::Key_Minus);
        // Splits a distance into tens with Shift and ones without, to save key presses. A distance
        // of -23 uses the backward key, twice with Shift and three times alone; 0 presses nothing.
        const auto move = [&](int distance, Qt::Key forward, Qt::Key back) {
            const Qt::Key key = distance < 0 ? back : forward;
            for (int tens = std::abs(distance) / 10; tens > 0; --tens)
                Key(key, Qt::ShiftModifier);
            for (int ones = std::abs(distance) % 10; ones > 0; --ones)
                Key(key);
        };
        move(keys.right, Qt::Key_Right, Qt::Key_Left);
        move(keys.down, Qt::Key_Down, Qt::Key_Up);
        auto* automatic = Find<QCheckBox>("cbAutoGenOffImage");
        // The tick box is clicked only when it is clear, so the off picture is generated whichever
        // state an earlier step left it in.
        if (!automatic->isChecked()) Click(automatic);
        Click(Find("btnAddCustomImage"));
    }

    // Snapshot of the scratch folder, to see which file a save wrote.
    std::map<fs::path, vnk::testing::Bytes> Files() {
        std::map<fs::path, vnk::testing::Bytes> files;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.is_regular_file())
                files[entry.path()] = vnk::testing::ReadBytes(entry.path());
        return files;
    }

    // Does the step's action once and throws StepProblem when the window does not allow it. Into
    // `result` go just the facts that belong to the moment of the action, "asked" and "refused";
    // the rest is read afterwards by Observe.
    void Do(const Action& action, StepResult& result) {
        switch (action.verb) {
            case Verb::Tab: {
                QTabBar* bar = Tabs()->tabBar();
                for (int i = 0; i < bar->count(); ++i) {
                    // Tabs are found by caption and clicked on the tab bar, so the page changes
                    // through the same path as for a user.
                    if (bar->tabText(i) != Q(action.name)) continue;
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                    Settle();
                    return;
                }
                throw StepProblem("no tab is called \"" + action.name + "\"");
            }
            case Verb::Tile:
                Click(Tile(action.name));
                return;
            case Verb::NextModule:
                Click(Named("Next switch module"));
                return;
            case Verb::PreviousModule:
                Click(Named("Previous switch module"));
                return;
            case Verb::ListNext:
            case Verb::ListPrevious:
            case Verb::ListChoose:
                ChooseInList(action);
                return;
            case Verb::Undo:
                Key(Qt::Key_Z, Qt::ControlModifier);
                return;
            case Verb::Redo:
                Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                return;
            case Verb::Key: {
                // The table's key names and what Qt receives for them. Shift+Tab is Key_Backtab
                // with Shift held, the form in which Qt reports that key press; Enter is the main
                // Return key. A name not listed here fails the step.
                static const std::map<std::string, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys =
                    {{"Page Up", {Qt::Key_PageUp, Qt::NoModifier}},
                     {"Page Down", {Qt::Key_PageDown, Qt::NoModifier}},
                     {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
                     {"Shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
                     {"Space", {Qt::Key_Space, Qt::NoModifier}},
                     {"Enter", {Qt::Key_Return, Qt::NoModifier}},
                     {"Left", {Qt::Key_Left, Qt::NoModifier}},
                     {"Right", {Qt::Key_Right, Qt::NoModifier}},
                     {"Up", {Qt::Key_Up, Qt::NoModifier}},
                     {"Down", {Qt::Key_Down, Qt::NoModifier}},
                     {"Home", {Qt::Key_Home, Qt::NoModifier}},
                     {"End", {Qt::Key_End, Qt::NoModifier}}};
                const auto key = keys.find(action.name);
                if (key == keys.end()) throw StepProblem("no key is called " + action.name);
                Key(key->second.first, key->second.second);
                return;
            }
            case Verb::PadButton:
                Click(Named("Button " + std::to_string(action.number)));
                return;
            case Verb::NextPage:
                Click(Find("imgPageUp"));
                return;
            case Verb::PreviousPage:
                Click(Find("imgPageDown"));
                return;
            case Verb::Pages:
                ChoosePageCount(action.number);
                return;
            case Verb::Icon: {
                // The library's tiles, not the pad's keys, which are described by their icon.
                QList<QWidget*> tiles;
                for (QWidget* tile : AllNamed(Q(action.name)))
                    if (tile->objectName().startsWith(QStringLiteral("libraryTile"))) tiles << tile;
                if (tiles.size() != 1) throw StepProblem("the icon library has no " + action.name);
                Click(tiles.first());
                return;
            }
            case Verb::Tick:
            case Verb::Untick:
                SetTick(action);
                return;
            case Verb::Preset:
                Click(Named(action.name));
                return;
            case Verb::MoreModules:
                Click(Find("btnMoreSwitchers"));
                return;
            case Verb::FewerModules:
                Click(Find("btnLessSwitchers"));
                return;
            case Verb::LowerLimit:
                Click(Find("btnLowerCurrentLimit"));
                return;
            case Verb::RaiseLimit:
                Click(Find("btnIncreaseCurrentLimit"));
                return;
            case Verb::CustomIcon:
                MakeCustomIcon(action);
                return;
            case Verb::SelectCustomIcon:
                Click(Named("Custom icon " + std::to_string(action.number)));
                return;
            case Verb::RemoveCustomIcon:
                // The icon is clicked first, so that it is the selected one when the remove button
                // is pressed.
                Click(Named("Custom icon " + std::to_string(action.number)));
                Click(Find("btnRemoveCustomImage"));
                return;
            case Verb::New:
            case Verb::Load: {
                // The button is looked up before the answers are queued, so a missing one ends the
                // step without leaving answers behind.
                QWidget* button = Find(action.verb == Verb::New ? "btnNew" : "btnLoad");
                dialogs.confirmAnswers = {true};
                // Whether the question came depends on unsaved changes, so it is recorded instead
                // of required: "asked" is true when the list of questions grew during the click.
                const qsizetype questions = dialogs.questions.size();
                if (action.verb == Verb::Load) {
                    // A copy, so that a save goes to the scratch folder, never the source tree.
                    const fs::path copy = dir / fs::path(action.name).filename().string();
                    // Overwriting lets a scenario load the same file twice and start from the
                    // original contents the second time, even after a save into the copy.
                    fs::copy_file(kSourceDir / action.name, copy,
                                  fs::copy_options::overwrite_existing);
                    dialogs.fileAnswers = {Q(copy.string())};
                }
                Click(button);
                result.observed.set("asked", dialogs.questions.size() > questions);
                // The question may not have come. Its unused yes would otherwise answer a dialog
                // in a later step that nothing should answer.
                dialogs.confirmAnswers.clear();
                dialogs.fileAnswers.clear();
                return;
            }
            case Verb::Save:
                Key(Qt::Key_S, Qt::ControlModifier);
                return;
            case Verb::SaveAs:
                // A bare name is placed in the scratch folder, where Run looks for the file that
                // was written.
                dialogs.fileAnswers = {Q((dir / action.name).string())};
                Click(Find("btnSaveAs"));
                dialogs.fileAnswers.clear();
                return;
            case Verb::RunClock:
            case Verb::PauseClock: {
                auto* button = Find<QAbstractButton>("btnRunPause");
                // The button's text names what a click will do, so it offers Run while the clock
                // is paused. Checking it first keeps RunClock from pausing a clock that already
                // runs.
                const std::string offers(action.verb == Verb::RunClock ? vnk::kRunText
                                                                       : vnk::kPauseText);
                if (S(button->text()) != offers)
                    throw StepProblem("the clock's button says " + S(button->text()));
                Click(button);
                return;
            }
            case Verb::TryPress:
                Click(TryKey(action.number));
                return;
            case Verb::TryHold: {
                QAbstractButton* key = TryKey(action.number);
                // A hold lasts over steps until TryRelease lets go. Pressing a key that is down,
                // or releasing one that is up, means the table and the window disagree.
                if (key->isDown())
                    throw StepProblem("key " + std::to_string(action.number) + " is held already");
                QTest::mousePress(key, Qt::LeftButton, {}, key->rect().center());
                Settle();
                return;
            }
            case Verb::TryRelease: {
                QAbstractButton* key = TryKey(action.number);
                if (!key->isDown())
                    throw StepProblem("key " + std::to_string(action.number) + " is not held");
                QTest::mouseRelease(key, Qt::LeftButton, {}, key->rect().center());
                Settle();
                return;
            }
            case Verb::TimePasses: {
                // The time moves on first and the readings are counted next, so a higher count
                // proves that the page has read the new time. With a number of 500 and the clock
                // at 0, the next reading gives 500. The ten seconds are real time and a limit for
                // failure, not a delay.
                clockNow += action.number;
                const int reads = clockReads;
                // While the clock runs (its button offers Pause) the page hands the time over
                // at its next tick; paused, the time is nobody's.
                if (S(Find<QAbstractButton>("btnRunPause")->text()) == vnk::kPauseText &&
                    !QTest::qWaitFor([&] { return clockReads > reads; }, 10000))
                    throw StepProblem("the page never read the clock");
                Settle();
                return;
            }
            case Verb::Ignition: {
                auto* box = Find<QCheckBox>("cbIgnition");
                // Clicking toggles the box. With "on" the step fails if it is checked, with "off"
                // if it is clear.
                if (box->isChecked() == (action.name == "on"))
                    throw StepProblem("the ignition is " + action.name + " already");
                Click(box);
                return;
            }
            case Verb::Type:
            case Verb::Clear:
                TypeIntoPlan(action, result);
                return;
            case Verb::Check:
            case Verb::Uncheck:
                CheckInPlan(action);
                return;
        }
    }

    // A tile by its caption: a screen reader hears it with what the output powers, "High 1 ·
    // Light bar".
    QWidget* Tile(const std::string& caption) {
        QList<QWidget*> found;
        for (QWidget* tile : window->findChildren<QWidget*>()) {
            if (!tile->isVisible() || !tile->objectName().startsWith(QStringLiteral("imgOutput")))
                continue;
            if (TileCaption(SpokenName(tile)) == Q(caption)) found << tile;
        }
        if (found.size() != 1) throw StepProblem("no tile is called \"" + caption + "\"");
        return found.first();
    }
    static QString TileCaption(const QString& name) {
        // Keeps what stands before the first separator; a name without one comes back whole.
        return name.section(QStringLiteral(" \u00b7 "), 0, 0);
    }

    // The user clicks into the field, types over what it shows (or empties it) and presses
    // Enter; a refusal shows beside the fields.
    void TypeIntoPlan(const Action& action, StepResult& result) {
        auto* field = Named<QLineEdit>(action.name);
        Click(field);
        field->selectAll();
        if (action.verb == Verb::Clear) {
            Key(Qt::Key_Delete);
        } else {
            QTest::keyClicks(field, Q(action.entry));
            Settle();
        }
        Key(Qt::Key_Return);
        auto* refusal = window->findChild<QLabel*>(QStringLiteral("lblPlanRefusal"));
        if (refusal && refusal->isVisible() && !refusal->text().isEmpty())
            result.observed.set("refused", S(refusal->text()));
    }

    void CheckInPlan(const Action& action) {
        QCheckBox* box = nullptr;
        // The table names the box by its caption, so both boxes of the plan are tried and the
        // visible one with that text is taken.
        for (const char* name : {"cbPlanCritical", "cbPlanEngineSpace"}) {
            auto* candidate = window->findChild<QCheckBox*>(QString::fromLatin1(name));
            if (candidate && candidate->isVisible() && candidate->text() == Q(action.name))
                box = candidate;
        }
        if (!box) throw StepProblem("the output's wiring has no box " + action.name);
        const bool check = action.verb == Verb::Check;
        if (box->isChecked() == check)
            throw StepProblem("the box " + action.name + " is " + (check ? "" : "not ") +
                              "checked already");
        Click(box);
    }

    QAbstractButton* TryKey(int number) {
        // The name is held in a variable because Find takes a plain character pointer, which must
        // stay valid during the call.
        const std::string name = "btnTryKey" + std::to_string(number);
        return Find<QAbstractButton>(name.c_str());
    }

    // Reads the window into named fields, which Differences later sets against the session's.
    // Title, undo, redo, tab and focus are read on whichever page is shown; the other fields
    // belong to the shown page, so the branches have to set the same field names as the session
    // does.
    Observation Observe() {
        Settle();
        Observation seen;
        QString title = window->windowTitle();
        // Qt keeps the placeholder [*] in the title and replaces it when drawing. The same is done
        // here, so the text compared is the one a user sees.
        title.replace(QStringLiteral("[*]"),
                      window->isWindowModified() ? QStringLiteral("*") : QString());
        seen.set("title", S(title));
        seen.set("modified", window->isWindowModified());
        for (const char* name : {"actUndo", "actRedo"}) {
            auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
            // The names are plain character pointers, so one side is made a std::string to compare
            // the letters and not the addresses.
            if (action)
                seen.set(name == std::string("actUndo") ? "undo" : "redo", action->isEnabled());
        }
        QWidget* tab = ShownTab();
        seen.set("tab", tab ? S(Tabs()->tabText(Tabs()->currentIndex())) : "none");
        const QString page = tab ? tab->objectName() : QString();
        // Joins the spoken names of those controls in a list that exist, are shown and are
        // checked; the rest are passed over.
        const auto checkedNames = [&](const QStringList& names) {
            std::vector<std::string> checked;
            for (const QString& name : names) {
                auto* control = window->findChild<QWidget*>(name);
                if (control && control->isVisible() && Checked(control))
                    checked.push_back(S(SpokenName(control)));
            }
            return NameList(checked);
        };
        // Object names with the numbers 1 to 12 added, as imgBtn1 to imgBtn12. Callers pass over a
        // number that has no control.
        const auto numbered = [](const char* prefix) {
            QStringList names;
            for (int i = 1; i <= 12; ++i)
                names << QString::fromLatin1(prefix) + QString::number(i);
            return names;
        };
        // Pages are told apart by object name, so a changed caption shows up as a difference in
        // the "tab" field and does not lose the page's other fields.
        if (page == QStringLiteral("tabSheetOptions")) {
            seen.set("modules", S(window->findChild<QLabel*>("lblNumSwitchers")->text()));
            seen.set("current limit", S(window->findChild<QLabel*>("lblCurrentLimit")->text()));
            seen.set("preset",
                     checkedNames({"btnUtvCurrent", "btnBoatCurrent", "btnOnRoadCurrent"}));
        } else if (page == QStringLiteral("tabSheetHighCurrent")) {
            std::vector<std::string> tiles, tileNames;
            for (const QString& name : numbered("imgOutput")) {
                auto* tile = window->findChild<QWidget*>(name);
                // A tile gives two fields: its caption alone, and its whole spoken name with what
                // the output powers.
                if (!tile || !tile->isVisible() || !Checked(tile)) continue;
                tiles.push_back(S(TileCaption(SpokenName(tile))));
                tileNames.push_back(S(SpokenName(tile)));
            }
            seen.set("tile", NameList(tiles));
            seen.set("tile name", NameList(tileNames));
            for (const char* name : {"cbPowerStateHC", "cbOutputFunctionHC", "cbPriorityHC",
                                     "cbOpenCircuitTestHC", "cbTimeoutHC", "cbMemoryStateHC"}) {
                auto* list = window->findChild<QComboBox*>(QString::fromLatin1(name));
                // The field is named after the label a screen reader gives the list, so a list
                // that loses its label differs from the session under that name.
                const std::string label = S(SpokenName(list));
                // An index below zero means that nothing is chosen, which is written as "none" to
                // keep it apart from an entry with empty text.
                seen.set("list " + label,
                         list->currentIndex() < 0 ? "none" : S(list->currentText()));
                seen.set("list " + label + " enabled", list->isEnabled());
            }
            for (const char* name : {"edPlanName", "edPlanLoad", "edPlanRun"}) {
                auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(name));
                seen.set("field " + S(SpokenName(field)),
                         field->text().isEmpty() ? "none" : S(field->text()));
            }
            for (const char* name : {"cbPlanCritical", "cbPlanEngineSpace"}) {
                auto* box = window->findChild<QCheckBox*>(QString::fromLatin1(name));
                seen.set("box " + S(box->text()), box->isChecked());
            }
            std::vector<std::string> results;
            // The label holds several results in one text, a line for each; they are split here
            // and joined again in the form LogLines gives.
            for (const QString& line :
                 window->findChild<QLabel*>("lblPlanResults")->text().split(QLatin1Char('\n')))
                results.push_back(S(line));
            seen.set("wire and fuse", LogLines(results));
        } else if (page == QStringLiteral("tabSheet15BtnCtrlr")) {
            seen.set("page key",
                     S(window->findChild<QLabel*>("lblCurrentPage")->text().simplified()));
            std::vector<std::string> lit, icons, ticks;
            for (const QString& name : numbered("imgBtn")) {
                auto* key = window->findChild<QWidget*>(name);
                if (!key || !Checked(key)) continue;
                lit.push_back(S(SpokenName(key)));
                // The icon on a key is told to a screen reader in its description, while the name
                // says which key it is.
                icons.push_back(S(key->accessibleDescription()));
            }
            seen.set("lit", NameList(lit));
            seen.set("key icon", NameList(icons));
            for (const QString& name : numbered("cbBtnMap")) {
                auto* box = window->findChild<QCheckBox*>(name);
                if (box && box->isChecked()) ticks.push_back(S(box->text()));
            }
            seen.set("ticks", NameList(ticks));
            auto* warning = window->findChild<QLabel*>("lblLoadWarning");
            // A label with text that is hidden, or one shown without text, tells the user nothing,
            // so both count as "none".
            seen.set("load warning", warning->isVisible() && !warning->text().isEmpty()
                                         ? S(warning->text())
                                         : std::string("none"));
        } else if (page == QStringLiteral("tabSheetCustomIcons")) {
            const QList<QWidget*> tiles =
                window->findChildren<QWidget*>(QStringLiteral("customIconTile"));
            seen.set("custom icons", std::to_string(tiles.size()));
            std::vector<std::string> selected;
            for (QWidget* tile : tiles)
                if (Checked(tile)) selected.push_back(S(SpokenName(tile)));
            seen.set("selected custom icon", NameList(selected));
        } else if (page == QStringLiteral("tabSheetTryIt")) {
            seen.set("page key", S(window->findChild<QLabel*>("lbTryPage")->text().simplified()));
            std::vector<std::string> lit, held;
            for (int k = 1; k <= 12; ++k) {
                auto* key =
                    window->findChild<QAbstractButton*>(QStringLiteral("btnTryKey%1").arg(k));
                if (!key) continue;
                // Lit and held are separate: the first is a property the page sets on the key, the
                // second is the button being pressed down at this moment.
                if (key->property("lit").toBool()) lit.push_back(S(SpokenName(key)));
                if (key->isDown()) held.push_back(S(SpokenName(key)));
            }
            seen.set("lit", NameList(lit));
            seen.set("held", NameList(held));
            auto* table = window->findChild<QTableWidget*>("twOutputs");
            std::vector<std::pair<std::string, std::string>> outputs;
            for (int row = 0; row < table->rowCount(); ++row) {
                // QTableWidget gives a null item for a cell that was never filled, which is read
                // here as empty text.
                const auto cell = [&](int column) {
                    const QTableWidgetItem* item = table->item(row, column);
                    return item ? S(item->text()) : std::string();
                };
                outputs.emplace_back(cell(0), cell(1));
            }
            // The same rows go into two fields, one for the outputs that are on and one for the
            // outputs listed.
            seen.set("outputs on", OutputsOn(outputs));
            seen.set("outputs listed", OutputsListed(outputs));
            seen.set("ignition", window->findChild<QCheckBox*>("cbIgnition")->isChecked());
            seen.set("clock", S(window->findChild<QLabel*>("lbClock")->text()));
            seen.set("clock button", S(window->findChild<QAbstractButton*>("btnRunPause")->text()));
            seen.set("total current",
                     S(window->findChild<QProgressBar*>("pbTotalCurrent")->text()));
            auto* log = window->findChild<QListWidget*>("lbLog");
            std::vector<std::string> lines;
            for (int row = 0; row < log->count(); ++row)
                lines.push_back(S(log->item(row)->text()));
            seen.set("log", LogLines(lines));
        }
        // No focus widget gives "none". A widget that has the focus but no accessible name gives
        // an empty text instead, so the two can be told apart.
        QWidget* focus = QApplication::focusWidget();
        seen.set("focus", focus ? S(SpokenName(focus)) : "none");
        return seen;
    }

    // Does step `index`, counted from 1 because 0 is the window as it opened, and returns what was
    // seen, saved and wrong. Counts of messages and a snapshot of the folder are taken first,
    // since the results are worked out from what changed.
    StepResult Run(const Scenario& scenario, int index) {
        const Step& step = scenario.steps[index - 1];
        StepResult result;
        messagesBefore = dialogs.messages.size();
        const auto before = Files();
        try {
            // A repeated step is checked after each doing: the dialogs are cut from the position
            // noted just before it, so two doings may bring an open dialog each while one doing
            // may not bring two.
            for (int i = 0; i < step.repeat; ++i) {
                const qsizetype shown = dialogs.shown.size();
                const int unexpected = dialogs.unexpected;
                Do(step.action, result);
                const std::string wrong =
                    UnexpectedDialogs(step.action.verb, dialogs.shown.mid(shown));
                if (!wrong.empty()) throw StepProblem(wrong);
                // The scripted dialogs count those they had no answer for. This catches a dialog
                // whose kind is allowed but for which the step queued nothing.
                if (dialogs.unexpected > unexpected)
                    throw StepProblem("a dialog came that nothing answers");
            }
        } catch (const StepProblem& problem) {
            result.problem = problem.what();
        }
        // The window is read even after a problem, so a failed step still has fields to compare
        // and report.
        Observation seen = Observe();
        // What Do noted is added to the reading, and would replace a field of the same name.
        for (const auto& [field, value] : result.observed.fields())
            seen.set(field, value);
        if (dialogs.messages.size() > messagesBefore) {
            // Several messages may have come during a repeated step; the last one is compared,
            // with the reason given along with it.
            seen.set("message", S(dialogs.messages.last()));
            if (!dialogs.reasons.last().isEmpty()) seen.set("reason", S(dialogs.reasons.last()));
        }
        // A save shows as the one configuration of the folder that changed, with its wiring plan
        // beside it when it has one.
        std::vector<fs::path> written;
        // A file counts as written when it is new or its contents changed. Plans are left out here
        // and picked up beside their configuration below.
        for (const auto& [path, bytes] : Files()) {
            const auto old = before.find(path);
            if ((old == before.end() || old->second != bytes) && !IsPlanFile(path))
                written.push_back(path);
        }
        // Exactly one configuration may change in a save. None at all leaves `saved` empty, and
        // the comparison with the session then shows whether one was due.
        if (written.size() == 1 &&
            (step.action.verb == Verb::Save || step.action.verb == Verb::SaveAs)) {
            seen.set("saved name", written.front().filename().string());
            result.saved = vnk::testing::ReadBytes(written.front());
            fs::path plan = written.front();
            // The configuration's extension gives way to the plan's: a file named truck.cfg would
            // have its plan in truck.wiring.json.
            plan.replace_extension(".wiring.json");
            if (fs::exists(plan)) result.savedPlan = vnk::testing::ReadBytes(plan);
        } else if (!written.empty() && step.action.verb != Verb::Load) {
            result.problem += (result.problem.empty() ? "" : "; ") +
                              std::to_string(written.size()) + " files were written";
        }
        // Comes last, because the loop above still reads the fields that Do put into the old
        // value.
        result.observed = std::move(seen);
        return result;
    }

    static bool IsPlanFile(const fs::path& path) {
        const std::string name = path.filename().string();
        const std::string ending = ".wiring.json";
        // The name has to be longer than the ending, which also keeps the subtraction from going
        // below zero. For truck.wiring.json, 17 characters, the last 12 are compared from position
        // 5.
        return name.size() > ending.size() &&
               name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
    }

    vnk::testing::TempDir dir;
    ScenarioDialogs dialogs;
    std::unique_ptr<TForm1> window;
    // The number of messages when the current step began, set by Run. MakeCustomIcon uses it to
    // see a refusal in the middle of a step.
    qsizetype messagesBefore = 0;
    // The real time Try it's page reads, in milliseconds, and how often it read it.
    qint64 clockNow = 0;
    int clockReads = 0;
};

// The reference: what the session showed, read once for every scenario.
const Reference& TheReference(std::string& error) {
    // The file is read once, but each caller has to learn of a failure, so the text is kept beside
    // the reference and copied out on every call. It is declared first because the reading below
    // writes to it.
    static std::string readError;
    static const Reference reference = [] {
        try {
            return ReadReference(VNK_SCENARIO_REFERENCE);
        } catch (const std::exception& e) {
            readError = std::string(e.what()) + " (the scenarios.reference test writes it)";
            return Reference();
        }
    }();
    error = readError;
    return reference;
}

// The table read, and the session's run of all of it, to the end and without a problem: else
// the scenarios below would compare the desktop with less than the table.
TEST(DesktopTable, RunsAsAWhole) {
    // Making the suite's parameters has read the table already, so an error would be in place by
    // now. An empty table without an error fails too, since it would leave nothing to compare.
    ASSERT_EQ(tableError, "");
    ASSERT_FALSE(TheTable().empty());
    std::string error;
    const Reference& reference = TheReference(error);
    ASSERT_EQ(error, "");
    for (const std::string& gap : IncompleteReference(reference, TheTable()))
        ADD_FAILURE() << gap;
}

// Runs one scenario in the window, then compares it with the session's run. Both lists have the
// opening state at 0 and step n at n, so a complete run has one entry more than the scenario has
// steps.
TEST_P(DesktopScenario, ShowsWhatTheSessionShows) {
    const Scenario& scenario = TheTable()[GetParam()];
    std::string error;
    const Reference& reference = TheReference(error);
    ASSERT_EQ(error, "");
    const auto found = reference.scenarios.find(scenario.name);
    ASSERT_NE(found, reference.scenarios.end())
        << "the reference has no scenario " << scenario.name;
    const std::vector<StepResult>& session = found->second.steps;

    std::vector<StepResult> results;
    {
        StepResult start;
        start.observed = Observe();
        // Nothing has been done yet, so a dialog here is a problem in itself and also keeps the
        // steps from starting.
        if (!dialogs.shown.isEmpty())
            start.problem = std::string(KindName(dialogs.shown.first().kind)) +
                            " came as the window opened (\"" + S(dialogs.shown.first().text) +
                            "\")";
        results.push_back(std::move(start));
    }
    // Stops after the first step with a problem, as later steps would start from a state the table
    // does not mean. With a problem in step 3 of 5 the list ends with 4 entries, and the report
    // says 3 of 5 steps ran.
    for (std::size_t step = 1; results.back().problem.empty() && step <= scenario.steps.size();
         ++step) {
        results.push_back(Run(scenario, static_cast<int>(step)));
    }
    if (results.size() != scenario.steps.size() + 1)
        ADD_FAILURE() << StepPlace(scenario, 0) << ": the desktop ran " << results.size() - 1
                      << " of its " << scenario.steps.size() << " steps";
    if (session.size() != scenario.steps.size() + 1)
        ADD_FAILURE() << StepPlace(scenario, 0) << ": the session ran " << session.size() - 1
                      << " of its " << scenario.steps.size() << " steps";

    // The failures do not end the test, so one run reports the differences of each step the
    // desktop reached.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const int step = static_cast<int>(i);
        const StepResult& ours = results[i];
        for (const std::string& unmet : UnmetExpectations(scenario, step, ours.observed, "desktop"))
            ADD_FAILURE() << unmet;
        if (!ours.problem.empty())
            ADD_FAILURE() << StepPlace(scenario, step)
                          << ": the desktop cannot do it: " << ours.problem;
        if (i < session.size() && !session[i].problem.empty())
            ADD_FAILURE() << StepPlace(scenario, step)
                          << ": the session cannot do it: " << session[i].problem;
        // A shorter run by the session leaves no entry to compare with, and the lines below would
        // read past its end.
        if (i >= session.size()) {
            ADD_FAILURE() << StepPlace(scenario, step) << ": the session stopped before it";
            continue;
        }
        for (const std::string& difference :
             Differences(scenario, step, ours.observed, session[i].observed, "desktop"))
            ADD_FAILURE() << difference;
        // Both sides are optional: two empty ones are equal, and a save on one side alone is a
        // difference. The contents are binary, so the report gives sizes and says when both sides
        // saved but differ.
        if (ours.saved != session[i].saved)
            ADD_FAILURE() << StepPlace(scenario, step) << ": the desktop saved "
                          << (ours.saved ? std::to_string(ours.saved->size()) + " bytes"
                                         : std::string("nothing"))
                          << ", the session "
                          << (session[i].saved ? std::to_string(session[i].saved->size()) + " bytes"
                                               : std::string("nothing"))
                          << (ours.saved && session[i].saved ? ", and they differ" : "");
        // The plan is text, so the report prints both versions in full.
        if (ours.savedPlan != session[i].savedPlan)
            ADD_FAILURE() << StepPlace(scenario, step) << ": the desktop saved "
                          << (ours.savedPlan ? "the plan \"" +
                                                   std::string(ours.savedPlan->begin(),
                                                               ours.savedPlan->end()) +
                                                   "\""
                                             : std::string("no plan"))
                          << ", the session "
                          << (session[i].savedPlan ? "the plan \"" +
                                                         std::string(session[i].savedPlan->begin(),
                                                                     session[i].savedPlan->end()) +
                                                         "\""
                                                   : std::string("no plan"));
    }
}

// Builds one test for each scenario in the table, named from its position and its name, so that a
// failing scenario can be found and run by itself.
INSTANTIATE_TEST_SUITE_P(Table, DesktopScenario, ::testing::ValuesIn(ScenarioIndices()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return TestName(info.param, TheTable()[info.param].name);
                         });

}  // namespace
