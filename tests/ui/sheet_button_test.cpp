/*
 * Checks the sheet button's menu from the click to the finished result: a PNG, a PDF, a printed
 * page or an error message. Each test first queues the answers the scripted dialogs will give,
 * then picks an entry through Choose, and last reads the file, the printed image or the recorded
 * texts. The PNG tests draw the expected sheet themselves with SheetImage from the window's
 * current configuration and compare it pixel by pixel. The answers must be queued before the entry
 * is chosen, because the dialog is answered while the action runs.
 */
#include <QAction>
#include <QDate>
#include <QFile>
#include <QMenu>

#include <filesystem>
#include <fstream>

#include "sheet.h"
#include "window_fixture.h"

namespace {

class SheetButton : public WindowTest {
  protected:
    // Opens the menu by its button, then looks the entry up by its exact text, including the "…"
    // at the end. The ASSERT and FAIL macros return from this helper only, so the calling test
    // carries on after a failure.
    void Choose(const QString& entry) {
        Click("btnSheet");
        auto* menu = window->findChild<QMenu*>(QStringLiteral("pmSheet"));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                // trigger() runs the action directly and does not close an open popup as a mouse
                // click would, so the menu is hidden first.
                menu->hide();
                action->trigger();
                return;
            }
        FAIL() << entry.toStdString();
    }
    // Describes a sheet with today's date and the last field left empty; a test that has a wiring
    // plan fills in `plan` itself.
    vnk::sheet::SheetInfo Info(const QString& name) {
        return {name, QDate::currentDate().toString(Qt::ISODate), vnk::sheet::Paper::A4, {}};
    }
};

TEST_F(SheetButton, SavesTheSameSheetAsTheToolDraws) {
    Click("btnMoreSwitchers");
    dialogs.fileAnswers = {QString::fromStdString((dir / "truck").string())};
    Click("btnSaveAs");

    // The answer has no extension, yet the image is read back from truck-sheet.png, so this also
    // covers the added ending. The suggested name comes from the open file instead: truck.vnk
    // gives truck.png.
    dialogs.fileAnswers = {QString::fromStdString((dir / "truck-sheet").string())};
    Choose(QStringLiteral("Save as PNG…"));
    EXPECT_EQ(dialogs.filters.last(), QStringLiteral("PNG image (*.png)"));
    EXPECT_EQ(dialogs.saveSuggestions.last(), QString::fromStdString((dir / "truck.png").string()));
    const QImage saved(QString::fromStdString((dir / "truck-sheet.png").string()));
    ASSERT_FALSE(saved.isNull()) << "the extension is added";
    // A4 is 210 by 297 mm: 210 / 25.4 * 150 is about 1240 and 297 / 25.4 * 150 about 1754.
    EXPECT_EQ(saved.size(), QSize(1240, 1754)) << "A4 at 150 dpi";
    // QImage's comparison also looks at the pixel format, and a PNG read back may have another one
    // than the drawn image, so both sides are converted first.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              vnk::sheet::SheetImage(Config(), Info(QStringLiteral("truck.vnk")), 150)
                  .convertToFormat(QImage::Format_RGB32));

    dialogs.fileAnswers = {QString::fromStdString((dir / "truck.pdf").string())};
    Choose(QStringLiteral("Save as PDF…"));
    QFile pdf(QString::fromStdString((dir / "truck.pdf").string()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_FALSE(Modified()) << "a sheet is no change";
}

TEST_F(SheetButton, PrintsThroughThePrintDialog) {
    // The refused print has to come first: `printed` starts as a null image, and an accepted print
    // fills it.
    dialogs.printAnswer = false;
    Choose(QStringLiteral("Print…"));
    EXPECT_TRUE(dialogs.printed.isNull()) << "cancelled: nothing drawn";
    dialogs.printAnswer = true;
    Choose(QStringLiteral("Print…"));
    ASSERT_FALSE(dialogs.printed.isNull());
    EXPECT_EQ(dialogs.printed.pixel(5, 5), qRgb(255, 255, 255)) << "the sheet's white page";
}

TEST_F(SheetButton, DrawsTheOpenFilesWiringPlanOnASecondPage) {
    {
        // The inner block closes the stream, so the plan is completely written before the window
        // opens the configuration beside it.
        std::ofstream plan(dir / "loaded.wiring.json");
        plan
            << R"({"version": 1, "outputs": {"High 1": {"name": "Light bar", "load": 20, "run": 4}}})";
    }
    LoadThroughWindow(vnk::SystemConfiguration());
    ASSERT_EQ(Document().session().plan().outputs[0].name, "Light bar");

    dialogs.printAnswer = true;
    Choose(QStringLiteral("Print…"));
    // An A4 page at 72 dpi is 842 pixels high and the pages are stacked, so two pages give 1684.
    EXPECT_EQ(dialogs.printed.height(), 2 * 842) << "the wiring table's page printed too";

    dialogs.fileAnswers = {QString::fromStdString((dir / "loaded.png").string())};
    Choose(QStringLiteral("Save as PNG…"));
    vnk::sheet::SheetInfo info = Info(QStringLiteral("loaded.vnk"));
    info.plan = Document().session().plan();
    EXPECT_EQ(QImage(QString::fromStdString((dir / "loaded.png").string()))
                  .convertToFormat(QImage::Format_RGB32),
              vnk::sheet::SheetImage(Config(), info, 150).convertToFormat(QImage::Format_RGB32));
}

TEST_F(SheetButton, AFolderThatCannotBeWrittenIsReported) {
    // The folder "missing" is never created, so the file cannot be opened for writing. The
    // reason's wording is left open and only has to be there; `reasons` gains one entry with each
    // message, so first() is valid once the message check has passed.
    dialogs.fileAnswers = {QString::fromStdString((dir / "missing" / "x.pdf").string())};
    Choose(QStringLiteral("Save as PDF…"));
    ASSERT_EQ(dialogs.messages, QStringList{QStringLiteral("The sheet could not be saved")});
    EXPECT_FALSE(dialogs.reasons.first().isEmpty());
}

}  // namespace
