/*
 * Drives the main window with Qt events and scripted dialog answers, then checks what the desktop
 * sees: title, shortcuts, command line, file drops and recent files. The fixture clears the stored
 * settings before the base setup and waits until the window is active, so a test starts without
 * old settings and with working key focus. A test queues answers in dialogs, triggers a button,
 * key or drop, and reads back the window, the recorded dialogs or the file on disk.
 */
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <filesystem>

#include "command_line.h"
#include "configuration_io.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

class Desktop : public WindowTest {
  protected:
    void SetUp() override {
        // Stored settings outlive a test, so they are cleared before the base setup; done
        // afterwards, a window could already have read what an earlier test left.
        QSettings().clear();
        WindowTest::SetUp();
        window->activateWindow();
        // Shortcuts and focusWidget() need an active window. If it never becomes active, the fatal
        // failure makes gtest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void SaveAs(const fs::path& path) {
        // The assignment replaces any answers still queued. Tests pass the name without its
        // extension: "truck" is written as truck.vnk.
        dialogs.fileAnswers = {Q(path)};
        Click("btnSaveAs");
    }

    // A right-click on LOAD; the entries of the menu it opens.
    QStringList RecentMenu(TForm1& form) {
        auto* load = form.findChild<QWidget*>(QStringLiteral("btnLoad"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, load->rect().center(),
                                load->mapToGlobal(load->rect().center()));
        // sendEvent returns only after the handler has, so the menu must open without blocking for
        // the lookup below to be reached.
        QApplication::sendEvent(load, &event);
        auto* menu = form.findChild<QMenu*>(QStringLiteral("pmRecentFiles"));
        EXPECT_NE(menu, nullptr);
        QStringList paths;
        // ASSERT_NE cannot be used in a function that returns a value, hence the EXPECT above and
        // this return of an empty list.
        if (!menu) return paths;
        for (QAction* entry : menu->actions())
            paths << entry->data().toString();
        // Hiding closes the popup but leaves its actions in place; the recent files test triggers
        // one of them afterwards.
        menu->hide();
        return paths;
    }

    void Drop(const fs::path& path) {
        // Both events only point to this object, so it has to outlive the two sendEvent calls.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Q(path))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        // Qt sends a drop only after an accepted enter, so a refusal stops here. It ends this
        // helper alone; the calling test runs on.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &drop);
    }
};

// "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it unchanged whether or
// not the mark shows, so the mark is checked through isWindowModified().
TEST_F(Desktop, TheTitleNamesTheOpenFileAndShowsTheModifiedMark) {
    // A new document, never saved, shows the mark as well.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnok Tavix Configurator[*]"));
    EXPECT_FALSE(window->isWindowModified());
    Click("btnBoatCurrent");
    EXPECT_TRUE(window->isWindowModified());
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(window->isWindowModified());
    Click("btnUtvCurrent");  // the preset in force: a change all the same
    EXPECT_TRUE(window->isWindowModified());

    SaveAs(dir / "truck");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("truck.vnk[*] – Varnok Tavix Configurator"));
    EXPECT_FALSE(window->isWindowModified());
    // Saving moved the clean point: one change and one undo lead back to the saved state, not to
    // the new document.
    Click("btnBoatCurrent");
    EXPECT_TRUE(window->isWindowModified());
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(window->isWindowModified()) << "undone back to the saved file";
    Press(QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnok Tavix Configurator[*]"));
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(Desktop, CtrlSSavesToTheOpenFileWithoutADialog) {
    // One answer for two saves: the first Ctrl+S uses it up, and the second must do without a
    // dialog.
    dialogs.fileAnswers = {Q(dir / "first")};
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));  // no file yet: SAVE AS
    ASSERT_TRUE(fs::exists(dir / "first.vnk"));
    Click("btnOnRoadCurrent");
    Press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(dialogs.fileAnswers.empty());
    EXPECT_EQ(dialogs.saveSuggestions.size(), 1) << "only the first save asked";
    EXPECT_FALSE(Modified());
    vnk::SystemConfiguration saved;
    ASSERT_EQ(vnk::LoadFromFile(saved, dir / "first.vnk").code, 0);
    // Read back from disk to check that the second save wrote the on-road preset, step 4.
    EXPECT_EQ(saved.systemSettings.currentLimitStep, 4);
}

TEST_F(Desktop, ShortcutsForTheDocumentCommandsAndTheTabs) {
    auto* tabs = Find<QTabWidget>("PageControl1");
    Press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    EXPECT_EQ(tabs->currentIndex(), 1);
    Press(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    EXPECT_EQ(tabs->currentIndex(), 2);
    // Three steps back from tab 2: 1, 0, then round to 4, the last of five.
    Press(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    Press(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    Press(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    EXPECT_EQ(tabs->currentIndex(), 4) << "round from the first to the last";

    // An empty answer is a cancelled dialog, so nothing is loaded or written. The filters are
    // counted before the save shortcut because save dialogs add to them too.
    dialogs.fileAnswers = {std::nullopt};
    Press(QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(dialogs.filters.size(), 1) << "the open dialog";
    dialogs.fileAnswers = {std::nullopt};
    Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(dialogs.saveSuggestions.size(), 1) << "the save dialog";
    // The document is unchanged, so quitting needs no answer. The request is only counted; the
    // window lives on for the steps below.
    Press(QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(terminations, 1);

    // The picture buttons are reached with Tab and pressed with Space.
    tabs->setCurrentIndex(0);
    QWidget* boat = Find("btnBoatCurrent");
    // The limit of 20 makes a broken tab order fail at the assertion below instead of looping
    // forever. While no widget has the focus, the key goes to the window.
    for (int i = 0; i < 20 && !boat->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                        Qt::Key_Tab);
    ASSERT_TRUE(boat->hasFocus());
    QTest::keyClick(boat, Qt::Key_Space);
    EXPECT_EQ(Config().systemSettings.currentLimitStep, 2);
}

TEST_F(Desktop, OpensAFileGivenOnTheCommandLine) {
    // The lists leave out the program name. "offscreen" is the value of -platform and not a file,
    // "--" lets a file name begin with dashes, and help drops the file named before it.
    const struct {
        QStringList arguments;
        CommandLine::Action action;
        QString file;
    } lines[] = {
        {{}, CommandLine::Action::Run, {}},
        {{QStringLiteral("truck.vnk")}, CommandLine::Action::Run, QStringLiteral("truck.vnk")},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("a.vnk")},
         CommandLine::Action::Run,
         QStringLiteral("a.vnk")},
        {{QStringLiteral("--"), QStringLiteral("--odd.vnk")},
         CommandLine::Action::Run,
         QStringLiteral("--odd.vnk")},
        {{QStringLiteral("a.vnk"), QStringLiteral("--help")}, CommandLine::Action::Help, {}},
        {{QStringLiteral("--version")}, CommandLine::Action::Version, {}},
        {{QStringLiteral("--frobnicate")}, CommandLine::Action::Error, {}},
        {{QStringLiteral("a.vnk"), QStringLiteral("b.vnk")}, CommandLine::Action::Error, {}},
    };
    for (const auto& l : lines) {
        const CommandLine line = ReadCommandLine(l.arguments, QStringLiteral("1.0"));
        EXPECT_EQ(line.action, l.action) << l.arguments.join(' ').toStdString();
        EXPECT_EQ(line.file, l.file) << l.arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(ReadCommandLine({QStringLiteral("--version")}, QStringLiteral("1.0"))
                    .message.contains(QStringLiteral("1.0")));

    vnk::SystemConfiguration file;
    file.systemSettings.currentLimitStep = 7;
    ASSERT_EQ(vnk::SaveToFile(file, dir / "good.vnk").code, 0);
    EXPECT_TRUE(window->openFile(Q(dir / "good.vnk")));
    EXPECT_EQ(Config(), file);

    vnk::testing::WriteBytes(dir / "bad.vnk", {'n', 'o', 't'});
    EXPECT_FALSE(window->openFile(Q(dir / "bad.vnk")));
    // The whole list is compared, so this also checks that the good file opened without a message.
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("An error occurred whilst accessing the file")});
    EXPECT_FALSE(dialogs.reasons.first().isEmpty()) << "the loader's reason is shown";
}

TEST_F(Desktop, ARefusedFileShowsTheLoadersReason) {
    vnk::SystemConfiguration file;
    ASSERT_EQ(vnk::SaveToFile(file, dir / "damaged.vnk").code, 0);
    vnk::testing::Bytes bytes = vnk::testing::ReadBytes(dir / "damaged.vnk");
    // One flipped bit halfway through keeps the length, leaving the check sum to reveal the
    // damage.
    bytes[bytes.size() / 2] ^= 0x40;
    vnk::testing::WriteBytes(dir / "damaged.vnk", bytes);
    vnk::SystemConfiguration ignored;
    // The reason is taken from the loader directly, then expected word for word from the window.
    const std::string reason = vnk::LoadFromFile(ignored, dir / "damaged.vnk").reason;
    ASSERT_EQ(reason, "damaged: the file's check sum does not match");
    dialogs.fileAnswers = {Q(dir / "damaged.vnk")};
    Click("btnLoad");
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("An error occurred whilst accessing the file")});
    EXPECT_EQ(dialogs.reasons, QStringList{QString::fromStdString(reason)});
}

TEST_F(Desktop, ADroppedFileIsLoadedAfterTheQuestion) {
    vnk::SystemConfiguration file;
    file.buttonPadSettings.pageCount = 3;
    ASSERT_EQ(vnk::SaveToFile(file, dir / "dropped.vnk").code, 0);
    // An unsaved change, without which the drop would have nothing to ask about.
    Click("btnMoreSwitchers");
    dialogs.confirmAnswers = {false};
    Drop(dir / "dropped.vnk");
    EXPECT_EQ(Config().buttonPadSettings.pageCount, 1) << "Cancel keeps the changes";
    dialogs.confirmAnswers = {true};
    Drop(dir / "dropped.vnk");
    EXPECT_EQ(Config(), file);
    EXPECT_EQ(dialogs.questions.size(), 2);

    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(Q(dir / "picture.png"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, {});
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_FALSE(enter.isAccepted()) << "only configuration files";
}

TEST_F(Desktop, RecentFilesAreKeptAcrossWindows) {
    vnk::SystemConfiguration file;
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(vnk::SaveToFile(file, dir / ("f" + std::to_string(i) + ".vnk")).code, 0);
    // Nine files opened and one saved make ten names for eight places: saved, f8, f7 and so on
    // down to f2, while f0 and f1 drop out.
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(window->openFile(Q(dir / ("f" + std::to_string(i) + ".vnk"))));
    SaveAs(dir / "saved");

    ScriptedDialogs otherDialogs;
    // A second window with its own dialogs while the first still exists: the list must reach it
    // through something both share.
    TForm1 other(otherDialogs);
    other.show();
    const QStringList recent = RecentMenu(other);
    ASSERT_EQ(recent.size(), 8);
    EXPECT_EQ(recent[0], Q(dir / "saved.vnk"));
    EXPECT_EQ(recent[1], Q(dir / "f8.vnk"));
    EXPECT_EQ(recent[7], Q(dir / "f2.vnk")) << "the eight newest";

    auto* menu = other.findChild<QMenu*>(QStringLiteral("pmRecentFiles"));
    // Entry 1 is f8, as checked above; the new window has no changes, so no answer is queued.
    menu->actions()[1]->trigger();
    EXPECT_EQ(other.document().filePath(), Q(dir / "f8.vnk"));
    EXPECT_EQ(RecentMenu(other)[0], Q(dir / "f8.vnk")) << "opening moves it first";
}

}  // namespace
