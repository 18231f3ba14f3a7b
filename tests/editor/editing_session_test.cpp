// The editing session: one undo step per edit, runs of one setting merged, the saved point, the
// selection's rules, the title, and the refusals.
#include <gtest/gtest.h>

#include "custom_icon_collection.h"
#include "editing_session.h"
#include "editor_texts.h"
#include "icon_crop.h"

namespace vnk::editor {
namespace {

// Counts by undoing, so the session is left at its oldest reachable state. Callers that check
// isModified afterwards are checking that state, not the one they built.
int UndoCount(EditingSession& session) {
    int count = 0;
    while (session.canUndo()) {
        session.undo();
        ++count;
    }
    return count;
}

// A picture of two colours side by side, so crops of it differ.
DecodedPicture TwoColours(int width, int height) {
    DecodedPicture picture{width, height, {}};
    // Three bytes a pixel, blue first, with no padding between rows. The size is widened before
    // multiplying so that the product is not computed in int.
    picture.bgr.resize(3 * static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &picture.bgr[3 * (static_cast<std::size_t>(y) * width + x)];
            // The left half is mostly blue and the right half mostly red. At width 40 the change
            // comes at x = 20, so squares placed on different sides give different icons.
            p[0] = x < width / 2 ? 200 : 10;
            p[1] = 40;
            p[2] = x < width / 2 ? 10 : 220;
        }
    return picture;
}

TEST(EditingSession, ARunOfOneSettingIsOneStepAndAReturnToItsStartIsNone) {
    EditingSession session;
    session.showTab(Tab::Outputs);
    session.selectOutputTile(8);  // Low 3
    // Three values of the same setting on the same output merge, so the one undo goes from 3
    // straight back to the start and skips 1 and 2.
    for (int entry : {1, 2, 3})
        session.chooseOutputEntry(OutputField::Function, entry);
    EXPECT_EQ(UndoCount(session), 1);
    EXPECT_FALSE(session.isModified());

    EditingSession back;
    back.chooseOutputEntry(OutputField::Function, 1);
    EXPECT_TRUE(back.isModified());
    // Entry 0 is where the function started. Coming back to it takes the step away altogether, and
    // the document counts as unmodified again without an undo.
    back.chooseOutputEntry(OutputField::Function, 0);
    EXPECT_FALSE(back.canUndo());
    EXPECT_FALSE(back.isModified());
}

TEST(EditingSession, RunsOfDifferentSettingsOrOutputsAreStepsOfTheirOwn) {
    // The four steps are the function and the power state of output 0, then the two current
    // limits. The power state of output 1 goes to 1 and back to 0, so its run adds none.
    EditingSession session;
    session.chooseOutputEntry(OutputField::Function, 1);
    session.chooseOutputEntry(OutputField::PowerState, 1);
    session.selectOutputTile(1);
    session.chooseOutputEntry(OutputField::PowerState, 1);
    session.chooseOutputEntry(OutputField::PowerState, 0);  // back: this run leaves nothing
    session.setCurrentLimitStep(3);
    session.setCurrentLimitStep(4);  // not a merging edit
    EXPECT_EQ(UndoCount(session), 4);
}

TEST(EditingSession, ASaveSplitsARunAndUndoReachesWhatWasSaved) {
    EditingSession session;
    session.chooseOutputEntry(OutputField::Timeout, 2);
    // Saving takes two calls: save gives the bytes, and markSaved records that they reached a file
    // and under which name.
    ASSERT_TRUE(session.save().result.ok());
    session.markSaved("/tmp/a.vnk");
    EXPECT_FALSE(session.isModified());
    // This is the same setting on the same output as before the save. Merged into the earlier run,
    // its undo would jump from 3 past the saved 2 to the start, and the saved state could not be
    // reached.
    session.chooseOutputEntry(OutputField::Timeout, 3);
    EXPECT_TRUE(session.isModified());
    session.undo();
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(session.configuration().systemSettings.outputs[0].timeout, 2);
    EXPECT_TRUE(session.canUndo());
}

TEST(EditingSession, EditsMadeWhileAFileIsWrittenStayUnsaved) {
    EditingSession session;
    session.setCurrentLimitStep(2);
    ASSERT_TRUE(session.save().result.ok());
    session.setCurrentLimitStep(3);
    // The saved point is the state at the time of save, not at the time of markSaved. The file
    // holds limit 2 while the session is at 3, so the session is still modified, and one undo
    // brings it back to what was written.
    session.markSaved("a.vnk");
    EXPECT_TRUE(session.isModified());
    session.undo();
    EXPECT_FALSE(session.isModified());
}

TEST(EditingSession, TitleNamesTheFileAndMarksUnsavedChanges) {
    EditingSession session;
    EXPECT_EQ(session.title(), "Varnok Tavix Configurator");
    // Sets the mark without an edit, so a title can show unsaved changes when there is no step to
    // undo.
    session.markModified();
    EXPECT_EQ(session.title(), "Varnok Tavix Configurator*");
    ASSERT_TRUE(session.save().result.ok());
    session.markSaved("/home/u/boat.vnk");
    // The title takes the last part of the path, and the star belongs directly after the file name
    // rather than at the end of the title.
    EXPECT_EQ(session.title(), "boat.vnk \u2013 Varnok Tavix Configurator");
    session.setCurrentLimitStep(1);
    EXPECT_EQ(session.title(), "boat.vnk* \u2013 Varnok Tavix Configurator");
    EXPECT_EQ(session.titleWithMarkPlace(), "boat.vnk[*] \u2013 Varnok Tavix Configurator");
}

TEST(EditingSession, ChoicesOfWhatIsInForceStillCountAsChanges) {
    struct Case {
        const char* name;
        std::function<Change(EditingSession&)> act;
        bool modified;
    };
    // The flag says whether the choice marks the document as changed although its value stays the
    // same. That mark is kept apart from the undo steps: canUndo stays false in all six cases, so
    // undoing cannot clear it.
    const std::vector<Case> cases = {
        {"preset in force", [](EditingSession& s) { return s.choosePreset(0); }, true},
        {"fewer at one module", [](EditingSession& s) { return s.fewerModules(); }, true},
        {"entry in force",
         [](EditingSession& s) { return s.chooseOutputEntry(OutputField::Function, 0); }, true},
        {"pad button", [](EditingSession& s) { return s.selectButton(0); }, true},
        {"page count in force", [](EditingSession& s) { return s.choosePageCount(1); }, false},
        {"lower at the lowest", [](EditingSession& s) { return s.lowerCurrentLimit(); }, false},
    };
    for (const Case& c : cases) {
        EditingSession session;
        const Change change = c.act(session);
        EXPECT_EQ(session.isModified(), c.modified) << c.name;
        EXPECT_EQ(change.modified, c.modified) << c.name;
        EXPECT_FALSE(session.canUndo()) << c.name;
        // The mark goes with a save.
        session.save();
        session.markSaved("x.vnk");
        EXPECT_FALSE(session.isModified()) << c.name;
    }
}

TEST(EditingSession, UndoShowsWhereTheStepWasMade) {
    EditingSession session;
    session.setPageCount(4);
    session.showTab(Tab::Pad);
    session.showPadPage(2);
    session.selectButton(6);
    // The second of four steps: page count, icon, module, output function. Moving between tabs,
    // pages and tiles makes no step of its own.
    session.chooseIcon(12);
    session.showTab(Tab::Units);
    session.showPadPage(0);
    session.moreModules();
    session.showTab(Tab::Outputs);
    session.showModule(1);
    session.selectOutputTile(10);  // Low 11 on module 2: output 22
    session.chooseOutputEntry(OutputField::Function, 5);
    // Moves away from the output just edited, so that the undo has to bring back the tab and the
    // module by itself.
    session.showModule(0);
    session.showTab(Tab::CustomIcons);

    Change change = session.undo();
    EXPECT_TRUE(change.revisited);
    EXPECT_EQ(session.selection().tab, Tab::Outputs);
    EXPECT_EQ(session.selection().module, 1);
    EXPECT_EQ(session.selection().outputSlot, 10);
    session.undo();  // the second module
    // With the second module undone there is one left, so the selection must also come back from
    // module 1 to module 0.
    EXPECT_EQ(session.selection().tab, Tab::Units);
    EXPECT_EQ(session.selection().module, 0);
    change = session.undo();  // the icon on page 3, button 7
    EXPECT_EQ(session.selection().tab, Tab::Pad);
    EXPECT_EQ(session.selection().padPage, 2);
    EXPECT_EQ(session.selection().button, 6);
    // The page count is still 4 here, as its step is older than the icon's and has not been
    // undone.
    EXPECT_EQ(session.padPage().pageKeyText, "Page 3 of 4");
    session.showPadPage(0);
    // Redo goes to the place of its step just as undo does: the pad was turned to page 0 above and
    // must return to page 2.
    session.redo();
    EXPECT_EQ(session.selection().padPage, 2);
    EXPECT_EQ(session.padPage().keys[6].icon, 12);
}

TEST(EditingSession, NewAndLoadKeepTheTileButStartThePadAfresh) {
    EditingSession session;
    session.moreModules();
    session.showModule(1);
    session.selectOutputTile(7);
    session.setPageCount(3);
    session.showPadPage(2);
    session.showTab(Tab::Pad);
    // Tile 7 exists on a single module too, so it can stay selected, while module 1 and pad page 2
    // are gone and both fall back to 0. Earlier steps must not be undoable into the new document.
    session.newDocument();
    EXPECT_EQ(session.selection().module, 0);  // one module now
    EXPECT_EQ(session.selection().outputSlot, 7);
    EXPECT_EQ(session.selection().padPage, 0);
    EXPECT_EQ(session.selection().tab, Tab::Units);
    EXPECT_FALSE(session.canUndo());
    EXPECT_FALSE(session.isModified());
}

TEST(EditingSession, FewerModulesShowsModuleOneAndItsFirstTile) {
    EditingSession session;
    session.moreModules();
    session.showModule(1);
    session.selectOutputTile(5);
    // Unlike a new document, which keeps the selected tile, this resets the tile as well as the
    // module: slot 5 becomes 0.
    session.fewerModules();
    EXPECT_EQ(session.selection().module, 0);
    EXPECT_EQ(session.selection().outputSlot, 0);
    // The undo of "fewer" brings two modules back; the selection stays where it is.
    session.undo();
    EXPECT_EQ(session.unitsPage().moduleCount, 2);
    // The numbers' names for a screen reader follow them.
    EXPECT_EQ(session.unitsPage().moduleCountName, "Switch modules: 2");
    EXPECT_EQ(session.unitsPage().currentLimitName,
              "Current limit: " + session.unitsPage().currentLimitText);
}

TEST(EditingSession, PadPagesStopAtTheEndsAndAFewerPagesShowsPageOne) {
    EditingSession session;
    session.setPageCount(3);
    // A move that is refused at either end reports no change of selection, which is how a caller
    // can tell that the page stayed.
    EXPECT_FALSE(session.previousPadPage().selection);
    session.nextPadPage();
    session.nextPadPage();
    EXPECT_FALSE(session.nextPadPage().selection);
    EXPECT_EQ(session.padPage().pageKeyText, "Page 3 of 3");
    EXPECT_FALSE(session.padPage().canNextPage);
    // Page 2 no longer exists with two pages. The selection goes to the first page, not to the
    // nearest one left, which would be 1.
    session.choosePageCount(2);
    EXPECT_EQ(session.selection().padPage, 0);
}

TEST(EditingSession, OutputsPageListsEntriesAndWhatIsEnabled) {
    EditingSession session;
    session.selectOutputTile(8);
    // The state is fetched again after an edit, as the tests below do, before its lists are read
    // for the new values.
    OutputsPageState page = session.outputsPage();
    // The low outputs start at slot 6 of a module, so slot 8 is the third of them.
    EXPECT_EQ(page.tiles[8].caption, "Low 3");
    EXPECT_TRUE(page.tiles[8].selected);
    ASSERT_EQ(page.lists.size(), 6u);
    EXPECT_EQ(page.lists[1].label, "Function");
    EXPECT_EQ(page.lists[1].helpName, "What is Function?");
    // This list grows with the modules: 12 entries for one module and 24 once a second is added at
    // the end of the test.
    EXPECT_EQ(page.lists[2].entries.size(), 12u);
    // A momentary function has no timeout or memorised state.
    session.chooseOutputEntry(OutputField::Function, 5);
    page = session.outputsPage();
    EXPECT_FALSE(page.lists[4].enabled);
    EXPECT_FALSE(page.lists[5].enabled);
    EXPECT_EQ(page.lists[1].selectedText, "Momentary - On when pressed");
    // A value without an entry selects none.
    session.setOutputSetting(page.selectedOutput, OutputField::Function, 8);
    EXPECT_EQ(session.outputsPage().lists[1].selected, -1);
    session.moreModules();
    EXPECT_EQ(session.outputsPage().lists[2].entries.size(), 24u);
}

TEST(EditingSession, LoadRefusesWithTheReasonAndKeepsTheDocument) {
    EditingSession session;
    session.setCurrentLimitStep(5);
    const std::vector<std::uint8_t> junk = {1, 2, 3};
    const Outcome refused = session.load(junk, "junk.vnk");
    EXPECT_FALSE(refused.refusal.empty());
    EXPECT_EQ(refused.code, 2);
    // A refused load must leave the open document whole, including its undo steps and the limit of
    // 5 set above.
    EXPECT_TRUE(session.canUndo());
    EXPECT_EQ(session.configuration().systemSettings.currentLimitStep, 5);
    // The limit itself is still accepted. It is 64 * 1024 * 1024 = 67108864 bytes, so the first
    // size refused is 67108865.
    EXPECT_EQ(EditingSession::refusalForSize(EditingSession::kMaxFileBytes), "");
    EXPECT_EQ(EditingSession::refusalForSize(EditingSession::kMaxFileBytes + 1),
              "too large for a configuration (67108865 bytes)");

    const SaveBytes saved = session.save();
    ASSERT_TRUE(saved.result.ok());
    EditingSession other;
    const Outcome loaded = other.load(saved.bytes, "/x/boat.vnk");
    EXPECT_TRUE(loaded.refusal.empty());
    EXPECT_TRUE(loaded.change.replaced);
    EXPECT_EQ(other.configuration().systemSettings.currentLimitStep, 5);
    EXPECT_EQ(other.fileName(), "boat.vnk");
    // Loading and saving again without an edit must give the same bytes, so nothing in the file is
    // lost or reordered on the way.
    EXPECT_EQ(other.save().bytes, saved.bytes);
}

TEST(EditingSession, TypedNamesGetTheExtension) {
    EXPECT_EQ(EditingSession::withExtension("boat"), "boat.vnk");
    EXPECT_EQ(EditingSession::withExtension("boat.vnk"), "boat.vnk");
    // The extension is compared with its case, so the upper-case form counts as part of the name
    // and gets the extension added. The case below it shows that just the end of the text counts,
    // not an extension in a folder's name.
    EXPECT_EQ(EditingSession::withExtension("boat.VNK"), "boat.VNK.vnk");
    EXPECT_EQ(EditingSession::withExtension("a.vnk/boat"), "a.vnk/boat.vnk");
    EditingSession session;
    EXPECT_EQ(session.suggestedFileName(), "configuration.vnk");
}

TEST(EditingSession, CustomIconsAddRemoveRefuseAndUndo) {
    EditingSession session;
    EXPECT_TRUE(session.addCustomIcon().change.parts == 0);  // no images yet
    IconEditor& editor = session.iconEditor();
    ASSERT_TRUE(editor.setPicture(TwoColours(40, 30)));
    // Automatic makes the off image along with the on image. An icon needs both, and without this
    // the off image would have to be rendered separately.
    editor.setAutomatic(true);
    ASSERT_TRUE(session.addCustomIcon().refusal.empty());
    editor.press(120, 80);
    ASSERT_TRUE(session.addCustomIcon().refusal.empty());
    EXPECT_EQ(session.customIconsPage().customIconCount, 2);
    EXPECT_EQ(session.customIconsPage().tiles[1].name, "Custom icon 2");

    // Icon 2 on page 1, button 4: the first cannot go, the second only with the button changed.
    session.setButtonIcon(0, 3, kFirstCustomIcon + 1);
    session.selectCustomIcon(1);
    // Without an argument the selected icon is removed. It is in use, so the refusal names the
    // button and the collection stays at two.
    Outcome refused = session.removeCustomIcon();
    EXPECT_EQ(refused.refusal, IconInUseMessage(1, 4));
    EXPECT_EQ(session.customIconsPage().customIconCount, 2);

    // Keeps a copy of the second picture from before the removal, to compare with what the undo
    // puts back in slot 1.
    const auto secondOn = (*session.configuration().buttonPadSettings.icons.customOn)[1];
    ASSERT_TRUE(session.removeCustomIcon(0).refusal.empty());
    // The button follows its icon down a number.
    EXPECT_EQ(session.configuration().buttonPadSettings.buttonPages[0][3].icon, kFirstCustomIcon);
    EXPECT_EQ(session.selection().customIcon, 0) << "the selection stays on its picture";
    // One undo restores the picture and the button's number together. Were they separate steps,
    // the button would for a moment show a different icon.
    session.undo();
    EXPECT_EQ(session.customIconsPage().customIconCount, 2);
    EXPECT_EQ(session.configuration().buttonPadSettings.buttonPages[0][3].icon,
              kFirstCustomIcon + 1);
    EXPECT_EQ((*session.configuration().buttonPadSettings.icons.customOn)[1], secondOn);
    EXPECT_EQ(session.selection().tab, Tab::CustomIcons);
}

// The selected custom icon stays on its picture while icons before it come and go, by the page's
// buttons or by undo and redo, and goes with its own.
TEST(EditingSession, TheSelectedCustomIconFollowsItsPicture) {
    struct Case {
        const char* name;
        // Slots count from 0, and -1 stands for no selection.
        int selected;
        std::function<void(EditingSession&)> act;
        int after;
    };
    // An earlier removal shifts the selection down, and its undo shifts it up again: 3, 2, 3. Once
    // the selected icon itself has gone the selection is lost, and undoing the removal does not
    // bring it back.
    const std::vector<Case> cases = {
        {"an earlier icon removed", 3, [](EditingSession& s) { s.removeCustomIcon(1); }, 2},
        {"a later icon removed", 1, [](EditingSession& s) { s.removeCustomIcon(3); }, 1},
        {"the selected icon removed", 2, [](EditingSession& s) { s.removeCustomIcon(); }, -1},
        {"an earlier removal undone", 3,
         [](EditingSession& s) {
             s.removeCustomIcon(0);
             s.undo();
         },
         3},
        {"the removal of the selected undone", 2,
         [](EditingSession& s) {
             s.removeCustomIcon(2);
             s.undo();
         },
         -1},
        {"its own addition undone", 4, [](EditingSession& s) { s.undo(); }, -1},
        {"an earlier removal redone", 3,
         [](EditingSession& s) {
             s.removeCustomIcon(0);
             s.undo();
             s.redo();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingSession session;
        // The five icons are identical, so the selection cannot be followed by comparing pictures,
        // just by counting slots. Adding them also leaves five undo steps, the newest being the
        // addition of slot 4.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(session.addCustomIcon(IconBitmap(), IconBitmap()).refusal.empty());
        session.selectCustomIcon(c.selected);
        c.act(session);
        EXPECT_EQ(session.selection().customIcon, c.after);
        EXPECT_EQ(session.customIconsPage().selectedSlot, c.after);
    }
}

TEST(EditingSession, TheCollectionRefusesASixtyFirstIcon) {
    EditingSession session;
    ASSERT_TRUE(session.iconEditor().setPicture(TwoColours(10, 10)));
    session.iconEditor().setAutomatic(true);
    // The same picture is added again and again: duplicates are accepted, and the limit is the one
    // reason for refusing.
    for (int i = 0; i < kMaxCustomIcons; ++i)
        ASSERT_TRUE(session.addCustomIcon().refusal.empty());
    EXPECT_EQ(session.addCustomIcon().refusal, kCustomIconLimitMessage);
    EXPECT_EQ(session.customIconsPage().customIconCount, kMaxCustomIcons);
}

TEST(IconEditor, TheSquareMovesAndZoomsWithinItsLimits) {
    IconEditor editor;
    editor.zoomIn();  // nothing without a picture
    EXPECT_FALSE(editor.crop().loaded);
    ASSERT_TRUE(editor.setPicture(TwoColours(300, 200)));
    EXPECT_EQ(editor.crop().side, IconEditor::kPreviewSide);
    EXPECT_FALSE(editor.crop().canZoomOut);

    struct Case {
        const char* name;
        std::function<void(IconEditor&)> act;
        int side;
    };
    // A wheel notch changes the side by 3 and a button press by 1, within 25 and 163. Sixty
    // notches would pass below zero and stop at 25. A pinch scales by start over current distance:
    // 163 * 100 / 200 = 81.5, rounded to 82, while 163 * 100 / 10 stops at 163.
    const std::vector<Case> cases = {
        {"wheel away zooms in by 3", [](IconEditor& e) { e.wheel(80, 80, 1); }, 160},
        {"wheel at the smallest",
         [](IconEditor& e) {
             for (int i = 0; i < 60; ++i)
                 e.wheel(80, 80, 1);
         },
         25},
        {"wheel towards zooms out to the whole",
         [](IconEditor& e) {
             e.wheel(80, 80, 1);
             e.wheel(80, 80, -1);
         },
         163},
        {"zoom button by 1",
         [](IconEditor& e) {
             e.zoomIn();
             e.zoomIn();
         },
         161},
        {"pinch apart halves",
         [](IconEditor& e) {
             e.pinchStart();
             e.pinch(100, 200, 80, 80);
         },
         82},
        {"pinch together stops at the whole",
         [](IconEditor& e) {
             e.pinchStart();
             e.pinch(100, 10, 80, 80);
         },
         163},
    };
    for (const Case& c : cases) {
        IconEditor e;
        ASSERT_TRUE(e.setPicture(TwoColours(300, 200)));
        c.act(e);
        EXPECT_EQ(e.crop().side, c.side) << c.name;
    }

    IconEditor moved;
    ASSERT_TRUE(moved.setPicture(TwoColours(300, 200)));
    // The whole square fills the preview and has no room to move. Twenty presses bring the side to
    // 143, which leaves 20 pixels for the step of 10.
    for (int i = 0; i < 20; ++i)
        moved.zoomIn();
    const CropSquareState start = moved.crop();
    moved.moveBy(IconEditor::kShiftKeyStep, 0);
    EXPECT_EQ(moved.crop().left, start.left + 10);
    // A drag follows the pointer only while pressed.
    moved.press(40, 40);
    moved.drag(50, 45);
    moved.release();
    moved.drag(120, 120);
    // Half of the 143-pixel square is more than 50, so the centre is kept where the pointer put
    // it, even though the square around it has to stay inside the preview.
    EXPECT_EQ(moved.crop().centreX, 50);
    EXPECT_EQ(moved.crop().centreY, 45);
}

TEST(IconEditor, ManualRendersMakeOneImageAtATimeAndAutomaticMakesBoth) {
    IconEditor editor;
    ASSERT_TRUE(editor.setPicture(TwoColours(100, 100)));
    // Loading the picture rendered the on image, the target at the start. The off image is missing
    // until it becomes the target and the square changes.
    EXPECT_TRUE(editor.ready(true));
    EXPECT_FALSE(editor.ready(false));
    editor.setTargetOn(false);
    for (int i = 0; i < 40; ++i)
        editor.wheel(20, 80, 1);  // a small square in the left half
    EXPECT_TRUE(editor.ready(false));
    // The on image still shows the whole picture, as the square's changes went to the off image
    // alone. The forty notches bring the side to 163 - 120 = 43.
    EXPECT_NE(editor.image(true), editor.image(false));
    editor.setAutomatic(true);
    // Works on a copy, since MakeOffImage changes its argument. With automatic on, the off image
    // must equal the grey version of the current on image.
    IconBitmap grey = editor.image(true);
    vnk::MakeOffImage(grey);
    EXPECT_EQ(editor.image(false), grey);
    // An empty picture is refused and the one already loaded stays.
    EXPECT_FALSE(editor.setPicture(DecodedPicture{0, 0, {}}));
    EXPECT_TRUE(editor.hasPicture());
}

}  // namespace
}  // namespace vnk::editor
