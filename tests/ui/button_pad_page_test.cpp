/*
 * Drives the button pad's tab with clicks, menu choices and wheel events, then checks that the
 * button faces, output boxes, library tiles, page label and stored configuration agree. The
 * fixture brings the tab to the front before each test, and its helpers read either what the
 * window shows or what the configuration holds. Expected pictures are drawn afresh from the
 * configuration's icon set. The selected button ties the parts together: its face is lit, its
 * outputs are ticked and its icon's tile is highlighted. Numbers in control names start at 1,
 * while page, button and output indexes start at 0.
 */
#include <QActionGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "button_face.h"
#include "icon_image.h"
#include "up_down.h"
#include "window_fixture.h"

namespace {

// The fixture has the same name as the window's own page class. Inside this namespace the plain
// name means the fixture, so the widget class has to be written ::ButtonPadPage, as the save and
// load test does.
class ButtonPadPage : public WindowTest {
  protected:
    // The base class prepares the window first; only then is there a tab to bring to the front.
    void SetUp() override {
        WindowTest::SetUp();
        ShowTab("tabSheet15BtnCtrlr");
    }
    // Gives a reference into the live configuration. To compare a button before and after an edit,
    // copy it first, as PagesBeyondTheCountKeepTheirData does.
    const vnk::PadButton& Button(int page, int button) const {
        return Config().buttonPadSettings.buttonPages[page][button];
    }
    // Chooses an entry of the page-count menu the way a user does.
    void ChoosePageCount(int pages) {
        // The counts sit in a submenu under the menu's first action. The matching entry is
        // triggered directly, so the menu need not be open; a number that has no entry triggers
        // nothing, and the caller's checks then fail.
        auto* menu = window->findChild<QMenu*>(QStringLiteral("pmPageSelection"));
        ASSERT_NE(menu, nullptr);
        QMenu* sub = menu->actions().first()->menu();
        ASSERT_EQ(menu->actions().first()->text(), QStringLiteral("№ Button Pages"));
        for (QAction* entry : sub->actions())
            if (entry->text() == QString::number(pages)) entry->trigger();
    }
    // Gives 0 when no entry carries the mark, a value that none of the expected counts equals.
    int CheckedPageCount() {
        auto* menu = window->findChild<QMenu*>(QStringLiteral("pmPageSelection"));
        for (QAction* entry : menu->actions().first()->menu()->actions())
            if (entry->isChecked()) return entry->text().toInt();
        return 0;
    }
    // The name made by constData() points into a temporary that lives to the end of the full
    // expression. Keep the lookup in one expression; a stored pointer would dangle.
    QStringList MapCaptions() {
        QStringList captions;
        for (int n = 1; n <= 12; ++n)
            captions << Find<QCheckBox>(QStringLiteral("cbBtnMap%1").arg(n).toLatin1().constData())
                            ->text();
        return captions;
    }
    // Returns box numbers from 1 to 12 in rising order, so a test can compare against a literal
    // list. The numbers are positions within the shown module, not output indexes.
    std::vector<int> CheckedBoxes() {
        std::vector<int> checked;
        for (int n = 1; n <= 12; ++n)
            if (Find<QCheckBox>(QStringLiteral("cbBtnMap%1").arg(n).toLatin1().constData())
                    ->isChecked())
                checked.push_back(n);
        return checked;
    }
    // The face the pad shows for button k must be the icon's picture where the mask is opaque.
    QRgb FaceCentre(int k) { return Pad()->PadButtonFace(k).pixel(37, 37); }
    // Draws from the configuration in force, so loaded custom icons are covered as well as
    // built-in ones. Pixel 37 is the middle of a side of 75 pixels numbered 0 to 74.
    QRgb IconCentre(int number, bool on) {
        vnk::IconBitmap picture;
        Config().buttonPadSettings.icons.DrawIcon(picture, number, on);
        return ToImage(picture).pixel(37, 37);
    }
    QLabel* Tile(int number) {
        return Find<QLabel>(QStringLiteral("libraryTile%1").arg(number).toLatin1().constData());
    }
    // Whether the library tile shows the icon's on picture.
    bool TileLit(int number) {
        // Compares the whole picture, not one pixel. Both sides are converted to the same format
        // first, because images of different formats do not compare equal.
        vnk::IconBitmap on;
        Config().buttonPadSettings.icons.DrawIcon(on, number, true);
        return Tile(number)->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
               ToImage(on).convertToFormat(QImage::Format_RGB32);
    }
    // The event goes to the viewport, where a real wheel event over a scroll area arrives.
    // sendEvent returns after it has been handled, so the caller can read the scroll bar at once.
    // A negative delta scrolls down.
    void Wheel(const char* name, int delta) {
        QWidget* target = Find<QScrollArea>(name)->viewport();
        const QPoint local = target->rect().center();
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
};

TEST(ButtonFace, BlendsTheIconThroughTheMaskWithIntegerArithmetic) {
    // An opaque mask with three altered pixels in the top row: alpha 0, 128 and 1. The mask's own
    // black must not show in the result; only its alpha counts.
    QImage mask(75, 75, QImage::Format_ARGB32);
    mask.fill(qRgba(0, 0, 0, 255));
    mask.setPixel(0, 0, qRgba(0, 0, 0, 0));
    mask.setPixel(1, 0, qRgba(0, 0, 0, 128));
    mask.setPixel(2, 0, qRgba(0, 0, 0, 1));
    vnk::IconBitmap white;
    white.pixels.fill(255);
    // Pixels take three bytes with red last, so byte 3 * 2 + 2 = 8 is the red of pixel 2. A red
    // that differs from green and blue there shows that the two products are divided separately:
    // one division of the sum, (100 + 64*254) / 255, would give 64 instead of 63.
    white.Row(0)[3 * 2 + 2] = 100;  // a red of 100 at the faint rim pixel
    QImage face;
    vnk::sheet::ComposeButtonFace(face, white, mask);
    EXPECT_EQ(face.pixel(0, 0), qRgb(0x40, 0x40, 0x40)) << "outside the corner: the ground";
    EXPECT_EQ(face.pixel(1, 0), qRgb(159, 159, 159)) << "255*128/255 + 64*127/255";
    // 100*1/255 + 64*254/255 = 0 + 63; 255*1/255 + 63 = 64
    EXPECT_EQ(face.pixel(2, 0), qRgb(63, 64, 64));
    EXPECT_EQ(face.pixel(40, 40), qRgb(255, 255, 255)) << "inside: the icon";
}

// The starting state the other tests build on: button n has icon n and drives output n of the
// first module, button 1 is selected, and the library holds the 64 built-in icons. Opening the tab
// must not count as a change.
TEST_F(ButtonPadPage, ShowsPageOneWithTheFirstButtonLit) {
    EXPECT_EQ(Text("lblCurrentPage"), QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(FaceCentre(0), IconCentre(1, true));
    EXPECT_EQ(FaceCentre(1), IconCentre(2, false));
    EXPECT_EQ(FaceCentre(11), IconCentre(12, false));
    EXPECT_EQ(MapCaptions(),
              QStringList({"High 1", "High 2", "High 3", "High 4", "High 5", "High 6", "Low 1",
                           "Low 2", "Low 3", "Low 4", "Low 5", "Low 6"}));
    EXPECT_EQ(CheckedBoxes(), std::vector<int>{1});
    EXPECT_EQ(CheckedPageCount(), 1);
    EXPECT_EQ(Pad()->libraryTileCount(), 64);
    EXPECT_TRUE(TileLit(1));
    EXPECT_FALSE(TileLit(2));
    EXPECT_FALSE(Modified());
}

TEST_F(ButtonPadPage, SelectingAButtonLightsItAndMarksModified) {
    // Moves the selection away from button 1, so both sides of the change can be checked: the new
    // button lights up and the old one goes dark, on the pad and in the library.
    Click("imgBtn8");
    EXPECT_EQ(Pad()->selectedButton(), 7u);
    EXPECT_TRUE(Modified()) << "even though nothing else changed";
    EXPECT_EQ(FaceCentre(7), IconCentre(8, true));
    EXPECT_EQ(FaceCentre(0), IconCentre(1, false));
    EXPECT_EQ(CheckedBoxes(), std::vector<int>{8}) << "button 8 drives Low 2";
    EXPECT_TRUE(TileLit(8));
    EXPECT_FALSE(TileLit(1));
}

TEST_F(ButtonPadPage, TickingABoxSetsTheOutputItsCaptionNames) {
    Click("imgBtn2");
    Click("cbBtnMap12");  // Low 6
    // High outputs fill indexes 0 to 11 and low ones follow, so Low n is at 11 + n: Low 6 is 11 +
    // 6 = 17.
    EXPECT_EQ(Button(0, 1).drivesOutput[17], 1);
    Click("cbBtnMap2");  // High 2, the button's own output: untick
    EXPECT_EQ(Button(0, 1).drivesOutput[1], 0);
    EXPECT_EQ(CheckedBoxes(), std::vector<int>{12});

    // Module 2 through the selector: the boxes name High 7.. and Low 7..
    Click("btnMoreSwitchers");
    ShowTab("tabSheet15BtnCtrlr");
    auto* selector = Find<UpDown>("udBtnPageSwitcherSelection");
    // The selector is made of smaller widgets; its "up" part is clicked directly. With two modules
    // present this moves from module index 0 to 1.
    QTest::mouseClick(selector->findChild<QWidget*>(QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(Document().selectedModule(), 1u);
    EXPECT_EQ(MapCaptions().first(), QStringLiteral("High 7"));
    EXPECT_EQ(MapCaptions().last(), QStringLiteral("Low 12"));
    // Button 2 now drives Low 6 alone, an output of module 1, so no box of module 2 is ticked.
    EXPECT_EQ(CheckedBoxes(), std::vector<int>{});
    // Clears the mark left by the earlier edits, so that the check below sees the effect of the
    // tick alone.
    MarkSaved();
    Click("cbBtnMap1");
    EXPECT_EQ(Button(0, 1).drivesOutput[6], 1) << "High 7 is output 6";
    EXPECT_TRUE(Modified());
    QTest::mouseClick(selector->findChild<QWidget*>(QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(Document().selectedModule(), 1u) << "bounded by the module count";
}

TEST_F(ButtonPadPage, TheOutputsPageArrowsChooseTheModuleShownHere) {
    // A second module has to exist before the arrow on the outputs' page has another one to turn
    // to. The pad's selector must follow, since both show the one selected module.
    Click("btnMoreSwitchers");
    Click("imgUpArrow");
    ShowTab("tabSheet15BtnCtrlr");
    EXPECT_EQ(Find<UpDown>("udBtnPageSwitcherSelection")->position(), 1);
    EXPECT_EQ(MapCaptions().first(), QStringLiteral("High 7"));
}

TEST_F(ButtonPadPage, PagesTurnWithinThePageCount) {
    Click("imgPageUp");
    Click("imgPageDown");
    EXPECT_EQ(Pad()->currentPage(), 0u) << "one page: nothing turns";
    EXPECT_EQ(Text("lblCurrentPage"), QStringLiteral("Page 1 of 1"));

    ChoosePageCount(3);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Text("lblCurrentPage"), QStringLiteral("Page 1 of 3"));
    MarkSaved();
    // Three clicks from page 1 of 3 would lead to page 4; the third has no effect and the index
    // stays at 2.
    Click("imgPageUp");
    Click("imgPageUp");
    Click("imgPageUp");
    EXPECT_EQ(Pad()->currentPage(), 2u);
    EXPECT_EQ(Text("lblCurrentPage"), QStringLiteral("Page 3 of 3"));
    // Selects something other than button 1, so that the return to button 1 on turning the page
    // can be seen. Selecting marks the document modified, hence the MarkSaved that follows.
    Click("imgBtn5");
    MarkSaved();
    Click("imgPageDown");
    EXPECT_EQ(Text("lblCurrentPage"), QStringLiteral("Page 2 of 3"));
    EXPECT_EQ(Pad()->selectedButton(), 0u);
    EXPECT_FALSE(Modified()) << "turning pages is not a change";
    // Icon 0 is the blank one. The on picture is expected because the first button of the new page
    // is the selected one.
    EXPECT_EQ(FaceCentre(0), IconCentre(0, true)) << "empty pages show blank faces";
}

TEST_F(ButtonPadPage, ClickingThePageLabelOpensThePageCountMenu) {
    auto* menu = window->findChild<QMenu*>(QStringLiteral("pmPageSelection"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    Click("lblCurrentPage");
    // The menu is still open when the click returns, so opening it must not block. It is closed by
    // hand so that it does not stay up past the test.
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

TEST_F(ButtonPadPage, PageCountMenu) {
    // Goes to page 3 and selects button 4 before the count drops to 2: with the shown page gone,
    // the pad has to fall back to page 1 and its first button. The second half drops the count
    // while page 2 is shown, which may stay.
    ChoosePageCount(3);
    Click("imgPageUp");
    Click("imgPageUp");
    Click("imgBtn4");
    ChoosePageCount(2);
    EXPECT_EQ(Text("lblCurrentPage"), QStringLiteral("Page 1 of 2")) << "page 3 is gone";
    EXPECT_EQ(Pad()->selectedButton(), 0u);
    EXPECT_EQ(CheckedPageCount(), 2);

    ChoosePageCount(3);
    Click("imgPageUp");
    ChoosePageCount(2);
    EXPECT_EQ(Text("lblCurrentPage"), QStringLiteral("Page 2 of 2")) << "page 2 still exists";

    MarkSaved();
    ChoosePageCount(2);
    EXPECT_FALSE(Modified()) << "the count in force changes nothing";
}

// Lowering the count hides pages without erasing them. Button 12 of page 5 gets its own icon and
// an extra output, so it differs from an empty button; after going to 1 page and back to 5 it must
// be unchanged.
TEST_F(ButtonPadPage, PagesBeyondTheCountKeepTheirData) {
    ChoosePageCount(5);
    for (int i = 0; i < 4; ++i)
        Click("imgPageUp");
    Click("imgBtn12");
    Click("cbBtnMap3");
    Click("libraryTile30");
    const vnk::PadButton before = Button(4, 11);
    ASSERT_EQ(before.icon, 30);
    ChoosePageCount(1);
    ChoosePageCount(5);
    EXPECT_EQ(Button(4, 11), before);
}

TEST_F(ButtonPadPage, LibraryTilesGiveTheSelectedButtonItsIcon) {
    Click("imgBtn3");
    // Selecting button 3 already set the modified mark; clearing it makes the next check depend on
    // the tile click.
    MarkSaved();
    Click("libraryTile40");
    EXPECT_EQ(Button(0, 2).icon, 40);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(FaceCentre(2), IconCentre(40, true));
    EXPECT_TRUE(TileLit(40));
    EXPECT_FALSE(TileLit(3));
    MarkSaved();
    Click("libraryTile40");
    EXPECT_TRUE(Modified()) << "the icon it already has still counts";
}

TEST_F(ButtonPadPage, CustomIconsFollowTheBuiltInOnesInTheLibrary) {
    vnk::SystemConfiguration file;
    for (int i = 0; i < 3; ++i)
        vnk::testing::AddCustomIcon(file, vnk::testing::DrawnIcon(i),
                                    vnk::testing::DrawnIcon(i + 10));
    LoadThroughWindow(file);
    ShowTab("tabSheet15BtnCtrlr");
    // 64 built-in tiles plus 3 custom ones. Slot s has number 65 + s, so tile 66 is slot 1 and
    // shows DrawnIcon(1), the on picture of the second pair.
    ASSERT_EQ(Pad()->libraryTileCount(), 67);
    EXPECT_EQ(Find("libraryTile67")->property("tag").toInt(), 67);
    Click("libraryTile66");
    EXPECT_EQ(Button(0, 0).icon, 66) << "65 + slot 1";
    EXPECT_EQ(FaceCentre(0), ToImage(vnk::testing::DrawnIcon(1)).pixel(37, 37));

    // The arguments are page, button and icon. The change is made in the document, not by a click,
    // and the library must still drop its highlight.
    Document().setButtonIcon(0, 0, 0);
    for (int n = 1; n <= 67; ++n)
        ASSERT_FALSE(TileLit(n)) << "blank has no tile: " << n;
}

TEST_F(ButtonPadPage, WheelScrollsTheLibraryThreePixelsAnEvent) {
    QScrollBar* bar = Find<QScrollArea>("sbIconLibrary")->verticalScrollBar();
    // The list needs more than 10 pixels of travel, or the moves to 3 and 6 below would be cut
    // short by its end.
    ASSERT_GT(bar->maximum(), 10);
    Wheel("sbIconLibrary", -120);
    EXPECT_EQ(bar->value(), 3);
    Wheel("sbIconLibrary", -1200);
    EXPECT_EQ(bar->value(), 6) << "the size of the delta does not matter";
    // Going up from 6 gives 3; the next event finds a value below 4 and goes to 0. Further events
    // at either end leave the bar where it is.
    Wheel("sbIconLibrary", 120);
    Wheel("sbIconLibrary", 120);
    EXPECT_EQ(bar->value(), 0) << "below 4 goes to the top";
    Wheel("sbIconLibrary", 120);
    EXPECT_EQ(bar->value(), 0);
    bar->setValue(bar->maximum());
    Wheel("sbIconLibrary", -120);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(ButtonPadPage, NewAndLoadStartOnPageOneAndMoveTheMenuMark) {
    vnk::SystemConfiguration file;
    file.buttonPadSettings.pageCount = 4;
    file.buttonPadSettings.buttonPages[0][0].icon = 17;
    // Leaves the first page and sets another page count, so that the reset on loading is visible:
    // page 1, button 1 and a menu mark at the file's count of 4.
    ChoosePageCount(2);
    Click("imgPageUp");
    LoadThroughWindow(file);
    EXPECT_EQ(Pad()->currentPage(), 0u);
    EXPECT_EQ(Pad()->selectedButton(), 0u);
    EXPECT_EQ(Text("lblCurrentPage"), QStringLiteral("Page 1 of 4"));
    EXPECT_EQ(CheckedPageCount(), 4);
    EXPECT_EQ(FaceCentre(0), IconCentre(17, true));
}

TEST_F(ButtonPadPage, APadEditedSavedAndLoadedShowsTheSame) {
    ChoosePageCount(2);
    Click("imgBtn6");
    Click("libraryTile55");
    Click("cbBtnMap9");
    Click("imgPageUp");
    Click("imgBtn1");
    Click("libraryTile61");
    // The answer has no extension, and the second window opens pad.vnk, so saving must add it.
    dialogs.fileAnswers = {QString::fromStdString((dir / "pad").string())};
    Click("btnSaveAs");
    const vnk::SystemConfiguration saved = Config();
    std::array<QImage, 12> faces;
    for (int k = 0; k < 12; ++k)
        faces[k] = Pad()->PadButtonFace(k);

    // A second window with its own scripted answers, so nothing can come from the first window's
    // memory. The dialogs are declared first and are therefore destroyed after the window that
    // refers to them.
    ScriptedDialogs otherDialogs;
    TForm1 other(otherDialogs);
    other.show();
    otherDialogs.fileAnswers = {QString::fromStdString((dir / "pad.vnk").string())};
    auto* load = other.findChild<QWidget*>(QStringLiteral("btnLoad"));
    QTest::mouseClick(load, Qt::LeftButton, {}, load->rect().center());
    EXPECT_EQ(other.document().configuration(), saved);
    auto* pad = other.findChild<::ButtonPadPage*>();
    other.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(pad);
    // Page 2 with button 1 selected, as the first window shows it.
    auto* pageUp = other.findChild<QWidget*>(QStringLiteral("imgPageUp"));
    // Loading starts on page 1, while the faces were taken on page 2 with its first button
    // selected. One turn brings both windows to the same view before the faces are compared.
    QTest::mouseClick(pageUp, Qt::LeftButton, {}, pageUp->rect().center());
    EXPECT_EQ(other.document().configuration().buttonPadSettings.buttonPages[1][0].icon, 61);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(pad->PadButtonFace(k), faces[k]) << k;
}

// Each change redraws what shows it and nothing else: a tick of an output leaves the twelve
// faces and the library's pictures as they were, the module count the library's tiles.
TEST_F(ButtonPadPage, AChangeRedrawsOnlyWhatShowsIt) {
    // A cache key identifies the image data, not its look: copies share it, and redrawing gives a
    // new key even when the pixels come out equal. That makes needless redraws visible.
    const auto faces = [this] {
        std::vector<qint64> keys;
        for (int k = 0; k < 12; ++k)
            keys.push_back(Pad()->PadButtonFace(k).cacheKey());
        return keys;
    };
    const auto library = [this] {
        std::vector<qint64> keys;
        for (int n = 1; n <= Pad()->libraryTileCount(); ++n)
            keys.push_back(Tile(n)->pixmap().cacheKey());
        return keys;
    };
    Click("imgBtn2");
    const auto facesBefore = faces();
    const auto libraryBefore = library();
    // Becomes null when the label is deleted, so a library that was rebuilt in the meantime fails
    // the comparison below.
    const QPointer<QLabel> firstTile = Tile(1);

    Click("cbBtnMap3");
    ASSERT_EQ(Button(0, 1).drivesOutput[2], 1);
    EXPECT_EQ(faces(), facesBefore) << "a tick redraws no face";
    EXPECT_EQ(library(), libraryBefore) << "nor the library";

    // Adds a module and takes it away again; the count ends where it began, and neither step may
    // touch the tiles or the faces.
    Click("btnMoreSwitchers");
    Click("btnLessSwitchers");
    ShowTab("tabSheet15BtnCtrlr");
    EXPECT_EQ(firstTile.data(), Tile(1)) << "the module count keeps the library's tiles";
    EXPECT_EQ(faces(), facesBefore);

    Click("libraryTile9");
    EXPECT_NE(faces(), facesBefore) << "an icon does redraw the faces";
    EXPECT_EQ(FaceCentre(1), IconCentre(9, true));
}

}  // namespace
