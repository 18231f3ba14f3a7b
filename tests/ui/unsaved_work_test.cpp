// Unsaved changes kept against a crash: within a second of a change, one record per window,
// offered back at the next start (never restored unasked), cleared by whatever answers for them,
// and restored byte for byte after the editor was killed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

#include "configuration_document.h"
#include "configuration_io.h"
#include "editing_session.h"
#include "editor_texts.h"
#include "file_lock.h"
#include "plan_file.h"
#include "qt_dialogs.h"
#include "recovery_record.h"
#include "scripted_dialogs.h"
#include "test_support.h"
#include "tform1.h"
#include "unsaved_work_keeper.h"
#include "unsaved_work_slot.h"

namespace {

namespace fs = std::filesystem;
using vnk::testing::Bytes;

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A window as the program makes one, keeping its unsaved changes in the test's state folder.
struct Window {
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;

    ConfigurationDocument& document() { return form->document(); }
    // What a save would write now.
    Bytes bytes() {
        Bytes out;
        EXPECT_TRUE(vnk::AssembleConfiguration(document().configuration(), out).ok());
        return out;
    }
    void click(const char* name) {
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
};

class UnsavedWork : public ::testing::Test {
  protected:
    fs::path folder() const { return dir / "state" / "corvane-configurator"; }

    // A window started with these answers to the questions about records left behind.
    std::unique_ptr<Window> Start(std::deque<std::optional<int>> answers = {}) {
        auto window = std::make_unique<Window>();
        window->form = std::make_unique<TForm1>(window->dialogs);
        window->form->setTerminateApplication([] {});
        window->form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window->form.get()));
        window->dialogs.chooseAnswers = std::move(answers);
        window->form->keepUnsavedWork(Q(folder()));
        EXPECT_TRUE(window->dialogs.chooseAnswers.empty()) << "a question was not asked";
        return window;
    }

    // The records of unsaved changes in the folder (those set aside end otherwise).
    std::vector<fs::path> Records(const std::string& ending = ".unsaved") const {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder(), error)) {
            const std::string name = entry.path().filename().string();
            if (name.size() >= ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    static vnk::editor::RecoveryRecord Decoded(const fs::path& record) {
        const vnk::editor::DecodedRecoveryRecord decoded =
            vnk::editor::DecodeRecoveryRecord(vnk::testing::ReadBytes(record));
        EXPECT_TRUE(decoded.ok()) << decoded.refusal;
        return decoded.record;
    }

    // Waits for the record of `window` to hold what it would save now, as it must within a
    // second of the change.
    void ExpectKeptWithinASecond(Window& window, const QElapsedTimer& sinceChange) {
        const Bytes now = window.bytes();
        const auto kept = [&] {
            for (const fs::path& record : Records()) {
                const auto decoded =
                    vnk::editor::DecodeRecoveryRecord(vnk::testing::ReadBytes(record));
                if (decoded.ok() && decoded.record.configuration == now) return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(kept(), 2000);
        EXPECT_LE(sinceChange.elapsed(), 1000);
    }

    static QString Question(const vnk::editor::RecoveryRecord& record) {
        const QTime at = QDateTime::fromMSecsSinceEpoch(record.keptAtMs).time();
        return QStringLiteral("Unsaved changes|") +
               QString::fromStdString(
                   vnk::editor::RecoveryQuestion(record, at.hour(), at.minute()));
    }

    // The program started on `file` in a process of its own, killed once its change was kept.
    void KillAfterChange(const fs::path& file, qint64& started, qint64& killed) {
        fs::create_directories(dir / "settings");
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), Q(dir / "state"));
        editor.setProcessEnvironment(environment);
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        started = QDateTime::currentMSecsSinceEpoch();
        editor.start(QStringLiteral(VNK_UNSAVED_WORK_CHILD), {Q(file), Q(dir / "settings")});
        ASSERT_TRUE(editor.waitForStarted(10000));
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains("changed") && waited.elapsed() < 30000 &&
               editor.state() == QProcess::Running) {
            editor.waitForReadyRead(1000);
            said += editor.readAllStandardOutput();
        }
        ASSERT_TRUE(said.contains("changed")) << "exit code " << editor.exitCode();
        QTest::qWait(1200);
        ASSERT_EQ(::kill(static_cast<pid_t>(editor.processId()), SIGKILL), 0);
        ASSERT_TRUE(editor.waitForFinished(10000));
        EXPECT_EQ(editor.exitStatus(), QProcess::CrashExit);
        killed = QDateTime::currentMSecsSinceEpoch();
    }

    vnk::testing::TempDir dir;
};

TEST_F(UnsavedWork, AChangeIsKeptWithinASecondAndLaterChangesFollow) {
    auto window = Start();
    EXPECT_TRUE(Records().empty());
    QElapsedTimer sinceChange;
    sinceChange.start();
    window->click("btnIncreaseCurrentLimit");
    ExpectKeptWithinASecond(*window, sinceChange);
    ASSERT_EQ(Records().size(), 1u);
    const vnk::editor::RecoveryRecord first = Decoded(Records()[0]);
    EXPECT_EQ(first.filePath, "");
    EXPECT_NEAR(static_cast<double>(first.keptAtMs),
                static_cast<double>(QDateTime::currentMSecsSinceEpoch()), 3000);

    // A run of changes: the record holds the last.
    sinceChange.restart();
    window->click("btnMoreSwitchers");
    window->click("btnIncreaseCurrentLimit");
    ExpectKeptWithinASecond(*window, sinceChange);
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_EQ(window->dialogs.unexpected, 0);
}

TEST_F(UnsavedWork, WhatAnswersForTheChangesClearsTheRecordAndNothingElseDoes) {
    const fs::path other = dir / "other.vnk";
    {
        vnk::SystemConfiguration configuration;
        configuration.ResetToDefaults();
        ASSERT_EQ(vnk::SaveToFile(configuration, other).code, 0);
    }
    const struct {
        const char* name;
        std::function<void(Window&)> act;
        bool cleared;
    } cases[] = {
        {"save as",
         [&](Window& w) {
             w.dialogs.fileAnswers = {Q(dir / "saved.vnk")};
             w.click("btnSaveAs");
         },
         true},
        {"NEW, abandoning the changes",
         [](Window& w) {
             w.dialogs.confirmAnswers = {true};
             w.click("btnNew");
         },
         true},
        {"NEW, cancelled",
         [](Window& w) {
             w.dialogs.confirmAnswers = {false};
             w.click("btnNew");
         },
         false},
        {"LOAD",
         [&](Window& w) {
             w.dialogs.confirmAnswers = {true};
             w.dialogs.fileAnswers = {Q(other)};
             w.click("btnLoad");
         },
         true},
        {"LOAD, its file dialog cancelled",
         [&](Window& w) {
             w.dialogs.confirmAnswers = {true};
             w.dialogs.fileAnswers = {std::nullopt};
             w.click("btnLoad");
         },
         false},
        {"closing, abandoning the changes",
         [](Window& w) {
             w.dialogs.confirmAnswers = {true};
             EXPECT_TRUE(w.form->close());
         },
         true},
        {"closing, cancelled",
         [](Window& w) {
             w.dialogs.confirmAnswers = {false};
             EXPECT_FALSE(w.form->close());
         },
         false},
        {"QUIT, abandoning the changes",
         [](Window& w) {
             w.dialogs.confirmAnswers = {true};
             w.click("btnQuit");
         },
         true},
        {"undo back to the saved state",
         [](Window& w) { QTest::keyClick(w.form.get(), Qt::Key_Z, Qt::ControlModifier); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = Start();
        QElapsedTimer sinceChange;
        sinceChange.start();
        window->click("btnIncreaseCurrentLimit");
        ExpectKeptWithinASecond(*window, sinceChange);
        c.act(*window);
        if (c.cleared) {
            EXPECT_TRUE(Records().empty());
        } else {
            QTest::qWait(UnsavedWorkKeeper::kDelayMs + 200);
            EXPECT_EQ(Records().size(), 1u);
        }
        EXPECT_EQ(window->dialogs.unexpected, 0);
        // The next case starts with an empty folder.
        window->dialogs.confirmAnswers = {true};
        window->form->close();
        EXPECT_TRUE(Records().empty());
    }
}

TEST_F(UnsavedWork, ARecordLeftBehindIsOfferedUntilAnsweredAndDiscardDeletesIt) {
    {
        auto gone = Start();
        gone->click("btnMoreSwitchers");
        QElapsedTimer sinceChange;
        sinceChange.start();
        ExpectKeptWithinASecond(*gone, sinceChange);
        // Ended without a word, as a crash would: the record stays.
    }
    ASSERT_EQ(Records().size(), 1u);
    const vnk::editor::RecoveryRecord kept = Decoded(Records()[0]);

    // Put away unanswered: nothing restored, nothing deleted.
    auto unanswered = Start({std::nullopt});
    EXPECT_EQ(unanswered->dialogs.questions, QStringList{Question(kept)});
    EXPECT_EQ(unanswered->dialogs.choices,
              (QList<QStringList>{{QStringLiteral("Restore"), QStringLiteral("Discard")}}));
    EXPECT_FALSE(unanswered->document().isModified());
    unanswered.reset();
    ASSERT_EQ(Records().size(), 1u);

    auto discarding = Start({1});
    EXPECT_EQ(discarding->dialogs.questions, QStringList{Question(kept)});
    EXPECT_TRUE(Records().empty());
    EXPECT_FALSE(discarding->document().isModified());
    EXPECT_EQ(discarding->document().configuration().systemSettings.twoModules, 0);

    // Nothing is left to offer.
    auto next = Start();
    EXPECT_TRUE(next->dialogs.questions.isEmpty());
    EXPECT_EQ(next->dialogs.unexpected, 0);
}

TEST_F(UnsavedWork, TwoWindowsKeepTwoRecordsAndALiveWindowsIsNeverOffered) {
    auto one = Start();
    auto two = Start();
    QElapsedTimer sinceChange;
    sinceChange.start();
    one->click("btnIncreaseCurrentLimit");
    ExpectKeptWithinASecond(*one, sinceChange);
    sinceChange.restart();
    two->click("btnMoreSwitchers");
    ExpectKeptWithinASecond(*two, sinceChange);
    ASSERT_EQ(Records().size(), 2u);
    std::vector<Bytes> kept;
    for (const fs::path& record : Records())
        kept.push_back(Decoded(record).configuration);
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_TRUE((kept == std::vector<Bytes>{one->bytes(), two->bytes()}) ||
                (kept == std::vector<Bytes>{two->bytes(), one->bytes()}));

    // A third window while both run: no question.
    auto third = Start();
    EXPECT_TRUE(third->dialogs.questions.isEmpty());
    EXPECT_EQ(third->dialogs.unexpected, 0);
    third.reset();

    // Both gone: the latest is offered first; the window restoring it keeps it as its own, so
    // the next window is offered only the other one.
    const Bytes oneBytes = one->bytes();
    const Bytes twoBytes = two->bytes();
    one.reset();
    two.reset();
    auto restoring = Start({0});
    EXPECT_EQ(restoring->dialogs.questions.size(), 1);
    EXPECT_EQ(restoring->bytes(), twoBytes);
    auto another = Start({0});
    EXPECT_EQ(another->dialogs.questions.size(), 1);
    EXPECT_EQ(another->bytes(), oneBytes);
    EXPECT_EQ(Records().size(), 2u);
}

TEST_F(UnsavedWork, ARecordThatCannotBeReadIsSetAsideNotOfferedNorDeleted) {
    fs::create_directories(folder());
    vnk::editor::EditingSession session;
    session.setCurrentLimitStep(2);
    const Bytes whole = vnk::editor::EncodeRecoveryRecord(*session.recoveryRecord(1));
    const Bytes cut(whole.begin(), whole.end() - 10);
    vnk::testing::WriteBytes(folder() / "window-1-0000000a.unsaved", cut);
    vnk::testing::WriteBytes(folder() / "window-2-0000000b.unsaved", Bytes{'n', 'o', 'p', 'e'});

    auto window = Start();
    EXPECT_TRUE(window->dialogs.questions.isEmpty());
    EXPECT_EQ(window->dialogs.messages,
              QStringList(2, QString::fromUtf8(vnk::kRecoverySetAsideMessage.data())));
    const fs::path asideCut = folder() / "window-1-0000000a.unsaved.damaged";
    const fs::path asideNope = folder() / "window-2-0000000b.unsaved.damaged";
    EXPECT_EQ(window->dialogs.reasons,
              (QStringList{Q(asideCut) + QStringLiteral(" (it is damaged or cut short)"),
                           Q(asideNope) + QStringLiteral(" (it is cut short)")}));
    EXPECT_EQ(vnk::testing::ReadBytes(asideCut), cut);
    EXPECT_EQ(vnk::testing::ReadBytes(asideNope), (Bytes{'n', 'o', 'p', 'e'}));
    EXPECT_TRUE(Records().empty());
    window.reset();

    // Said once: the next start has nothing to say.
    auto next = Start();
    EXPECT_TRUE(next->dialogs.messages.isEmpty());
    EXPECT_EQ(Records(".damaged").size(), 2u);
}

// The editor killed after a change, in a process of its own: the next start offers the change
// and restores it byte for byte, and a save then clears it.
TEST_F(UnsavedWork, TheChangeOfAKilledEditorIsOfferedAndRestoredByteForByte) {
    // A file with custom icons on its buttons, so the icons must come back too.
    const fs::path file = dir / "boat.vnk";
    {
        vnk::editor::EditingSession session;
        session.setCurrentLimitStep(1);
        ASSERT_EQ(
            session.addCustomIcon(vnk::testing::DrawnIcon(4), vnk::testing::DrawnIcon(5)).code, 0);
        session.setButtonIcon(0, 3, session.configuration().buttonPadSettings.icons.IconCount());
        ASSERT_EQ(session.saveFile(file.string()).code, 0);
    }
    // What the change makes of it, worked out here without the window.
    Bytes expected;
    {
        vnk::editor::EditingSession session;
        ASSERT_EQ(session.loadFile(file.string()).code, 0);
        session.raiseCurrentLimit();
        expected = session.save().bytes;
    }
    const Bytes original = vnk::testing::ReadBytes(file);
    ASSERT_NE(expected, original);

    qint64 started = 0, killed = 0;
    KillAfterChange(file, started, killed);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Records().size(), 1u);
    const vnk::editor::RecoveryRecord kept = Decoded(Records()[0]);
    EXPECT_GE(kept.keptAtMs, started);
    EXPECT_LE(kept.keptAtMs, killed);

    // The next start, through the same state folder the program finds.
    qputenv("XDG_STATE_HOME", Q(dir / "state").toLocal8Bit());
    ASSERT_EQ(UnsavedWorkFolder(), Q(folder()));
    qunsetenv("XDG_STATE_HOME");
    auto window = Start({0});
    EXPECT_EQ(window->dialogs.questions, QStringList{Question(kept)});
    EXPECT_TRUE(window->dialogs.questions.value(0).startsWith(
        QStringLiteral("Unsaved changes|Restore the unsaved changes to boat.vnk from ")));
    EXPECT_EQ(window->bytes(), expected);
    EXPECT_EQ(window->document().filePath(), Q(file));
    EXPECT_TRUE(window->document().isModified());
    EXPECT_FALSE(window->document().canUndo());
    EXPECT_TRUE(window->form->isWindowModified());
    EXPECT_TRUE(window->form->windowTitle().startsWith(QStringLiteral("boat.vnk")));
    EXPECT_EQ(vnk::testing::ReadBytes(file), original);

    // Ctrl+S saves to the file it belongs to, and the record goes.
    QTest::keyClick(window->form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->document().isModified());
    EXPECT_EQ(vnk::testing::ReadBytes(file), expected);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(window->dialogs.unexpected, 0);
}

// The wiring plan read with the file comes back with the restored changes: were it lost, the
// save after the restore would write an empty plan over the file beside.
TEST_F(UnsavedWork, ThePlanOfAKilledEditorComesBackAndIsSavedBesideTheFile) {
    const fs::path file = dir / "boat.vnk";
    vnk::editor::EditingSession source;
    source.setOutputName(2, "Bilge pump");
    source.setOutputLoad(2, 12.5);
    source.setOutputCritical(2, true);
    source.setFeedRun(0, 2);
    ASSERT_EQ(source.saveFile(file.string()).code, 0);
    const fs::path plan = dir / "boat.wiring.json";
    const Bytes planBytes = vnk::testing::ReadBytes(plan);

    qint64 started = 0, killed = 0;
    KillAfterChange(file, started, killed);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Decoded(Records()[0]).planText, vnk::wiring::PlanText(source.plan()));

    auto window = Start({0});
    EXPECT_EQ(window->document().session().plan(), source.plan());
    EXPECT_TRUE(window->document().isModified());
    // Try it runs on the plan's loads.
    EXPECT_EQ(window->document().session().plan().outputs[2].load, 12.5);

    QTest::keyClick(window->form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->document().isModified());
    EXPECT_EQ(vnk::testing::ReadBytes(plan), planBytes);
    vnk::editor::EditingSession reopened;
    ASSERT_EQ(reopened.loadFile(file.string()).code, 0);
    EXPECT_EQ(reopened.plan(), source.plan());
    EXPECT_EQ(reopened.configuration().systemSettings.currentLimitStep,
              window->document().configuration().systemSettings.currentLimitStep);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(window->dialogs.unexpected, 0);
}

// The program's own question: a message box with the two choices as buttons, Restore the
// default, so Enter restores and a click on Discard discards.
TEST(UnsavedWorkQuestion, TheProgramsQuestionOffersRestoreAndDiscard) {
    const struct {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        std::optional<int> chosen;
    } cases[] = {
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, 0},
        {"a click on Discard",
         [](QMessageBox& box) {
             for (QAbstractButton* button : box.buttons())
                 if (button->text() == QStringLiteral("Discard")) button->click();
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QtDialogs dialogs;
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown << box->windowTitle() << box->text();
            for (QAbstractButton* button : box->buttons())
                shown << button->text();
            c.answer(*box);
        });
        EXPECT_EQ(dialogs.choose(QStringLiteral("Unsaved changes"), QStringLiteral("Restore?"),
                                 {QStringLiteral("Restore"), QStringLiteral("Discard")}),
                  c.chosen);
        EXPECT_EQ(shown, (QStringList{"Unsaved changes", "Restore?", "Restore", "Discard"}));
    }
}

// The program itself keeps its window's slot in the state folder the environment names.
TEST_F(UnsavedWork, TheProgramHoldsItsWindowsSlotInTheStateFolder) {
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), Q(dir / "state"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(dir / "config"));
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(VNK_EDITOR_PATH), {});
    ASSERT_TRUE(editor.waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(Records(".lock").size(), std::size_t{1}, 20000);
    // Held: no other window may take it.
    const int fd = ::open(Records(".lock")[0].c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(vnk::LockFile(fd, vnk::FileLock::Exclusive));
    ::close(fd);
    const fs::path killedLock = Records(".lock")[0];
    ::kill(static_cast<pid_t>(editor.processId()), SIGKILL);
    editor.waitForFinished(10000);

    // Killed with nothing unsaved: nothing to offer, and the next window takes its lock away.
    EXPECT_TRUE(Records().empty());
    auto next = Start();
    EXPECT_TRUE(next->dialogs.questions.isEmpty());
    const std::vector<fs::path> locks = Records(".lock");
    EXPECT_EQ(locks.size(), 1u);
    EXPECT_TRUE(std::find(locks.begin(), locks.end(), killedLock) == locks.end());
}

}  // namespace
