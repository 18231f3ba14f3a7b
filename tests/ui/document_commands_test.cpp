/*
 * Checks how new, load, save as, quit and close treat unsaved changes: when the user is asked,
 * what Cancel keeps and what a failure shows. A test queues the dialog answers before the click,
 * since the click runs the whole command, then compares the recorded questions and messages with
 * the state of the document. The records add up over a test, so steps that count them afresh clear
 * them first. Failures are staged on disk with damaged files, folders in the way or a hook in the
 * save.
 */
#include <QCloseEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "configuration_io.h"
#include "editing_session.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;

// Compared whole with the recorded questions, so it has to match the window's text letter for
// letter.
const QString kQuestion = QStringLiteral("Warning!|Abandon changes aready made?");
const QString kFileTypes = QStringLiteral("Varnok Corvane Configuration (*.vnk)");

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

class DocumentCommands : public WindowTest {
  protected:
    // A change a user makes: the boat preset.
    void MakeAChange() {
        // Pressing the preset already in force still counts as a change, so loops can call this
        // once for each case.
        Click("btnBoatCurrent");
        ASSERT_TRUE(Modified());
    }
};

// The other tests build on this starting state: default configuration, no file path, no changes
// and the options page in front.
TEST_F(DocumentCommands, StartsAsANewCleanDocumentWithoutAsking) {
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(Document().filePath().isEmpty());
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->currentWidget(), Find("tabSheetOptions"));
    EXPECT_EQ(Config(), vnk::SystemConfiguration());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Varnok Tavix Configurator[*]"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->size(), QSize(620, 356));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "not resizable";
    EXPECT_FALSE(window->windowFlags() &
                 (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    const auto* pages = Find<QTabWidget>("PageControl1");
    ASSERT_EQ(pages->count(), 5);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Corvane Units"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Outputs"));
    EXPECT_EQ(pages->tabText(2), QStringLiteral("15 Button Pad Controller"));
    EXPECT_EQ(pages->tabText(3), QStringLiteral("Custom Icons"));
    EXPECT_EQ(pages->tabText(4), QStringLiteral("Try it"));
}

TEST_F(DocumentCommands, NothingIsAskedWithoutChangesAndSaveAsNeverAsks) {
    Click("btnNew");
    dialogs.fileAnswers.push_back(std::nullopt);
    Click("btnLoad");
    MakeAChange();
    dialogs.fileAnswers.push_back(std::nullopt);
    // Save As discards nothing, so it opens its dialog without a question even though the document
    // has changes.
    Click("btnSaveAs");
    EXPECT_TRUE(dialogs.questions.isEmpty());
    // One entry from the load dialog and one from the save dialog: both offer the same file type.
    EXPECT_EQ(dialogs.filters, QStringList({kFileTypes, kFileTypes}));
    // Quit does ask about the same changes, which shows that the silence above was not due to a
    // clean document.
    dialogs.confirmAnswers = {false};
    Click("btnQuit");
    EXPECT_EQ(dialogs.questions, QStringList{kQuestion});
}

TEST_F(DocumentCommands, NewAsksAboutChanges) {
    MakeAChange();
    dialogs.confirmAnswers = {false};
    Click("btnNew");
    EXPECT_TRUE(Modified()) << "Cancel changes nothing";
    EXPECT_EQ(Config().systemSettings.currentLimitStep, 2);

    dialogs.confirmAnswers = {true};
    Click("btnNew");
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Config(), vnk::SystemConfiguration());
    // The label is checked as well as the configuration, since New must also refresh what the page
    // shows.
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("80A"));
    EXPECT_EQ(dialogs.questions, QStringList({kQuestion, kQuestion}));
}

// A load that does not happen keeps the user's changes, so they must still be asked about.
TEST_F(DocumentCommands, LoadThatDoesNotHappenKeepsTheChangesMarked) {
    const fs::path damaged = dir / "damaged.vnk";
    ASSERT_EQ(vnk::SaveToFile(vnk::SystemConfiguration(), damaged).code, 0);
    vnk::testing::Bytes bytes = vnk::testing::ReadBytes(damaged);
    // A single changed bit leaves the size as it was. The index is unchecked, so the file must be
    // longer than 40 bytes.
    bytes[40] ^= 1;
    vnk::testing::WriteBytes(damaged, bytes);

    struct Case {
        const char* name;
        // Without a value the dialog is cancelled; otherwise this is the path the user picks.
        std::optional<QString> chosen;
        QStringList messages;
    };
    const Case cases[] = {
        {"dialog cancelled", std::nullopt, {}},
        {"missing file", Q(dir / "absent.vnk"), {QStringLiteral("File doesn't exist?!")}},
        {"damaged file",
         Q(damaged),
         {QStringLiteral("An error occurred whilst accessing the file")}},
        {"a folder",
         Q(dir.path()),
         {QStringLiteral("An error occurred whilst accessing the file")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one window and one set of records, so what the last round recorded is
        // cleared first.
        dialogs.messages.clear();
        dialogs.questions.clear();
        MakeAChange();
        const vnk::SystemConfiguration before = Config();
        // The user agrees to lose the changes, so the load gets as far as the dialog. The changes
        // must survive all the same: agreeing discards nothing until a file has really been read.
        dialogs.confirmAnswers = {true};
        dialogs.fileAnswers = {c.chosen};
        Click("btnLoad");
        EXPECT_EQ(dialogs.messages, c.messages);
        EXPECT_EQ(Config(), before);
        EXPECT_TRUE(Modified());
        // The path of a file that failed to load must not be taken over, or a later Ctrl+S would
        // write to it.
        EXPECT_TRUE(Document().filePath().isEmpty());

        dialogs.confirmAnswers = {false};
        Click("btnQuit");
        // One question came from the load, the other from Quit.
        EXPECT_EQ(dialogs.questions, QStringList({kQuestion, kQuestion})) << "Quit still asks";
        EXPECT_EQ(terminations, 0);
    }
}

TEST_F(DocumentCommands, SuccessfulLoadReplacesTheDocumentAndRefreshesTheViews) {
    vnk::SystemConfiguration file;
    file.systemSettings.twoModules = 1;
    file.systemSettings.currentLimitStep = 27;
    file.buttonPadSettings.pageCount = 5;
    // Adds a second module and moves to it, so that the load starts with a module other than the
    // first on show. selectedModule() counts from 0: 1 is module 2.
    Click("btnMoreSwitchers");
    Click("imgUpArrow");
    ASSERT_EQ(Document().selectedModule(), 1u);
    LoadThroughWindow(file);
    // Adding the module was the unsaved change asked about.
    EXPECT_EQ(dialogs.questions, QStringList{kQuestion});
    EXPECT_EQ(Config(), file);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Document().filePath(), Q(dir / "loaded.vnk"));
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->currentWidget(), Find("tabSheetOptions"));
    EXPECT_EQ(Text("lblNumSwitchers"), QStringLiteral("2"));
    EXPECT_EQ(Text("lblCurrentLimit"), QStringLiteral("350A"));
    EXPECT_EQ(Text("lblCurrentPage"), QStringLiteral("Page 1 of 5"));
    EXPECT_EQ(Document().selectedModule(), 1u) << "two modules keep the shown module";

    Click("btnNew");  // clean: no question
    EXPECT_EQ(Document().selectedModule(), 0u) << "one module brings module 1 back";
    EXPECT_EQ(Text("lblNumSwitchers"), QStringLiteral("1"));
    EXPECT_TRUE(Document().filePath().isEmpty());
}

TEST_F(DocumentCommands, SaveAsAddsTheExtensionUnlessItIsExactlyVnk) {
    // The match is case-sensitive, so "truck.VNK" gets a second extension. Only the file name
    // counts: the dot in the folder "my.trucks" does not pass for one.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"truck", "truck.vnk"},
        {"truck.VNK", "truck.VNK.vnk"},
        {"truck.txt", "truck.txt.vnk"},
        {"my.trucks/truck", "my.trucks/truck.vnk"},
    };
    // Saving does not create folders; a missing one is an error, as a later test checks.
    fs::create_directory(dir / "my.trucks");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MakeAChange();
        dialogs.fileAnswers = {Q(dir / c.typed)};
        Click("btnSaveAs");
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_TRUE(dialogs.questions.isEmpty()) << "no file was there to replace";
        EXPECT_FALSE(Modified());
        EXPECT_EQ(Document().filePath(), Q(dir / c.written));
        vnk::SystemConfiguration saved;
        EXPECT_EQ(vnk::LoadFromFile(saved, dir / c.written).code, 0);
        EXPECT_EQ(saved, Config());
    }
    EXPECT_FALSE(fs::exists(dir / "truck")) << "only the names with the extension were written";
    EXPECT_EQ(dialogs.unexpected, 0);
}

// The question is about the file written, ".vnk" added: "truck" typed replaces truck.vnk, and a
// file called "truck" is never asked about.
TEST_F(DocumentCommands, SaveAsAsksBeforeReplacingTheFileItWrites) {
    // The question names the file with its extension and without its folder.
    const QString kReplace =
        QStringLiteral("Confirm Save As|truck.vnk already exists.\nDo you want to replace it?");
    // Both names exist on disk, so the question shows which one the window looked at.
    ASSERT_EQ(vnk::SaveToFile(vnk::SystemConfiguration(), dir / "truck.vnk").code, 0);
    ASSERT_EQ(vnk::SaveToFile(vnk::SystemConfiguration(), dir / "truck").code, 0);
    const auto before = fs::file_size(dir / "truck.vnk");
    MakeAChange();

    // No: back to the dialog with the name written, where the user cancels; nothing written.
    dialogs.fileAnswers = {Q(dir / "truck"), std::nullopt};
    dialogs.confirmAnswers = {false};
    Click("btnSaveAs");
    EXPECT_EQ(dialogs.questions, QStringList({kReplace}));
    // The first dialog opened empty, since no file was open and no name chosen yet. The second
    // offers truck.vnk, the name that would be written, and not the "truck" typed.
    EXPECT_EQ(dialogs.saveSuggestions, QStringList({QString(), Q(dir / "truck.vnk")}));
    EXPECT_TRUE(Modified());
    EXPECT_EQ(fs::file_size(dir / "truck.vnk"), before);

    // Yes: replaced.
    dialogs.questions.clear();
    // One answer is enough this time: after Yes the dialog does not come back.
    dialogs.fileAnswers = {Q(dir / "truck")};
    dialogs.confirmAnswers = {true};
    Click("btnSaveAs");
    EXPECT_EQ(dialogs.questions, QStringList({kReplace}));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Document().filePath(), Q(dir / "truck.vnk"));
    vnk::SystemConfiguration saved;
    EXPECT_EQ(vnk::LoadFromFile(saved, dir / "truck.vnk").code, 0);
    EXPECT_EQ(saved, Config());
    EXPECT_EQ(dialogs.unexpected, 0);
}

// The dialog opens with the open file while it still exists, so it opens in its folder;
// otherwise with the name last chosen in a save dialog in this run, or nothing at all.
TEST_F(DocumentCommands, SaveAsOffersTheOpenFileWhileItExistsElseTheLastNameChosen) {
    // The name the dialog opens with; the user cancels it.
    const auto offered = [this] {
        dialogs.saveSuggestions.clear();
        dialogs.fileAnswers = {std::nullopt};
        Click("btnSaveAs");
        // The fallback text keeps a click that opened no dialog apart from a dialog that opened
        // with an empty name.
        return dialogs.saveSuggestions.value(0, QStringLiteral("(no dialog)"));
    };
    EXPECT_EQ(offered(), QString()) << "a new document at the start";
    LoadThroughWindow(vnk::SystemConfiguration());
    EXPECT_EQ(offered(), Q(dir / "loaded.vnk"));
    fs::remove(dir / "loaded.vnk");
    // loaded.vnk was picked in the open dialog, which does not count as a name chosen for saving.
    EXPECT_EQ(offered(), QString()) << "deleted, and a cancelled dialog chose nothing";

    dialogs.fileAnswers = {Q(dir / "boat")};
    Click("btnSaveAs");
    ASSERT_TRUE(fs::exists(dir / "boat.vnk"));
    // New drops the file path but not the remembered name, boat.vnk.
    Click("btnNew");
    EXPECT_EQ(offered(), Q(dir / "boat.vnk")) << "a new document: the name last chosen";
    LoadThroughWindow(vnk::SystemConfiguration());
    // An open file that exists comes before the remembered name.
    EXPECT_EQ(offered(), Q(dir / "loaded.vnk"));
    fs::remove(dir / "loaded.vnk");
    EXPECT_EQ(offered(), Q(dir / "boat.vnk")) << "deleted: the name last chosen";
    EXPECT_EQ(dialogs.unexpected, 0);
}

TEST_F(DocumentCommands, FailedSaveAsShowsItsMessageAndKeepsTheState) {
    // "taken" becomes taken.vnk when saved, which is this folder.
    fs::create_directory(dir / "taken.vnk");
    // Noise has no patterns to compress, which is what makes the icons too much to pack.
    vnk::IconBitmap noise = vnk::testing::NoiseIcon(3);
    struct Case {
        const char* name;
        QString chosen;
        bool unpackableIcon;
        QString message;
    };
    const Case cases[] = {
        {"a folder in the way", Q(dir / "taken"), false,
         QStringLiteral("An error occurred whilst attempting to write the file")},
        {"a missing folder", Q(dir / "nowhere" / "x"), false,
         QStringLiteral("An error occurred whilst attempting to write the file")},
        {"icons that cannot be packed", Q(dir / "noise"), true,
         QStringLiteral("An error occurred opening the file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        MakeAChange();
        // The icon stays in the document for the rest of the test, so this case has to be the
        // last: a later one would meet the packing error too.
        if (c.unpackableIcon) Document().addCustomIcon(noise, noise);
        dialogs.fileAnswers = {c.chosen};
        Click("btnSaveAs");
        EXPECT_EQ(dialogs.messages, QStringList{c.message});
        EXPECT_TRUE(Modified());
        EXPECT_TRUE(Document().filePath().isEmpty());
    }
    // A failed packing must not leave a file behind under the chosen name.
    EXPECT_FALSE(fs::exists(dir / "noise.vnk"));
}

// The wiring plan beside the file: one that cannot be read is named as the file opens, and a
// save that replaced the plan but not the configuration says so and stays unsaved.
TEST_F(DocumentCommands, ThePlanBesideTheFileIsNamedWhenRefusedAndItsSaveReported) {
    const fs::path file = dir / "boat.vnk";
    ASSERT_EQ(vnk::SaveToFile(vnk::SystemConfiguration(), file).code, 0);
    {
        // The inner block closes the stream, so the plan is completely on disk before the load.
        // Its name is the configuration's with .wiring.json in place of .vnk.
        std::ofstream plan(dir / "boat.wiring.json", std::ios::binary);
        // Well-formed JSON with a value out of range: a load of 500 where 200 A is the most, so
        // the plan is refused for its content.
        plan << "{\"version\": 1, \"outputs\": {\"High 1\": {\"load\": 500}}}";
    }
    dialogs.fileAnswers = {Q(file)};
    Click("btnLoad");
    EXPECT_EQ(Document().filePath(), Q(file));
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral(
                  "The wiring plan could not be read. The configuration is open without it:")});
    // The reason gives the file, the way to the entry and the rule it broke.
    EXPECT_EQ(dialogs.reasons,
              QStringList{QStringLiteral("boat.wiring.json: outputs.High 1.load: A load is 0 to "
                                         "200 A.")});
    // Opening without the refused plan is not a change by the user.
    EXPECT_FALSE(Modified());

    // A file whose plan reads opens without a word, and a save that fails between the plan's
    // rename and the configuration's is reported and leaves the document unsaved.
    fs::remove(dir / "boat.wiring.json");
    const fs::path rig = dir / "rig.vnk";
    {
        // A session without a window writes rig.vnk and its plan, output 0 being named.
        vnk::editor::EditingSession session;
        session.setOutputName(0, "Light bar");
        ASSERT_EQ(session.saveFile(rig.string()).code, 0);
    }
    dialogs.messages.clear();
    dialogs.reasons.clear();
    dialogs.fileAnswers = {Q(rig)};
    Click("btnLoad");
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(Document().session().plan().outputs[0].name, "Light bar");
    MakeAChange();
    vnk::editor::SaveSeams seams;
    // Deletes the finished temporary file just before it would be renamed, so the rename fails. By
    // then the plan has already been replaced.
    seams.configuration.beforeRename = [](const fs::path& temporary) { fs::remove(temporary); };
    Document().setSaveSeams(seams);
    // Ctrl+S writes to the open file, so no dialog answer is queued.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages,
              QStringList{QStringLiteral("An error occurred whilst attempting to write the file")});
    // Only the start is compared; the rest of the text depends on the path and the system.
    EXPECT_TRUE(dialogs.reasons.value(0).startsWith(
        QStringLiteral("the wiring plan was saved, the configuration not: cannot replace")))
        << dialogs.reasons.value(0).toStdString();
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(window->isWindowModified());

    // Save As carries the plan to the new name.
    Document().setSaveSeams({});
    dialogs.fileAnswers = {Q(dir / "copy")};
    Click("btnSaveAs");
    EXPECT_FALSE(Modified());
    // A fresh session can know the name only from the files on disk.
    vnk::editor::EditingSession copy;
    ASSERT_EQ(copy.loadFile((dir / "copy.vnk").string()).code, 0);
    EXPECT_EQ(copy.plan().outputs[0].name, "Light bar");
}

TEST_F(DocumentCommands, QuitAndClosingAskAboutChanges) {
    MakeAChange();
    dialogs.confirmAnswers = {false};
    Click("btnQuit");
    EXPECT_EQ(terminations, 0);
    dialogs.confirmAnswers = {true};
    Click("btnQuit");
    // The confirmed quit is only counted here. The window stays open with its changes, which is
    // why closing it below asks again.
    EXPECT_EQ(terminations, 1);

    dialogs.confirmAnswers = {false};
    // close() returns false when the window ignores the close event.
    EXPECT_FALSE(window->close()) << "Cancel keeps the window open";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Modified());
    dialogs.confirmAnswers = {true};
    EXPECT_TRUE(window->close());
    // Two questions from Quit and two from closing.
    EXPECT_EQ(dialogs.questions.size(), 4);
}

TEST_F(DocumentCommands, ClosingWithoutChangesAsksNothing) {
    // No answer is queued, as a clean document has nothing to ask.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

}  // namespace
