#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QKeySequence>
#include <QList>
#include <QString>

#include "button_pad_page.h"
#include "configuration_document.h"
#include "custom_icons_page.h"
#include "outputs_page.h"
#include "scripted_dialogs.h"
#include "test_support.h"
#include "tform1.h"

class QComboBox;
class QLabel;

// A shown window with scripted dialogs, driven the way a user drives it.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    template <typename T = QWidget>
    T* Find(const char* name) {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Text(const char* label);
    // Clicks the named control in its middle, showing its tab first as a user would.
    void Click(const char* name);
    // Opens the named list and clicks the entry with this text.
    void Choose(const char* list, const QString& entry);
    QString Shown(const char* list);
    QStringList Entries(const char* list);
    void ShowTab(const char* tab);

    // Loads `configuration` as if it came from a file, through the window's Load command.
    void LoadThroughWindow(const vnk::SystemConfiguration& configuration);

    // The document and the pages, for reading what the user's actions did.
    ConfigurationDocument& Document() const { return window->document(); }
    const vnk::SystemConfiguration& Config() const { return Document().configuration(); }
    bool Modified() const { return Document().isModified(); }
    OutputsPage* Outputs() { return Find<OutputsPage>("tabSheetHighCurrent"); }
    ButtonPadPage* Pad() { return Find<ButtonPadPage>("tabSheet15BtnCtrlr"); }
    CustomIconsPage* Icons() { return Find<CustomIconsPage>("tabSheetCustomIcons"); }
    // Saves the document to a scratch file, so it has no unsaved changes.
    void MarkSaved();
    // The custom icon tiles, by slot.
    QList<QWidget*> CustomTiles();
    void ClickCustomIcon(int slot);
    // Zooms the picture preview with its buttons until the selection has this side.
    void ZoomTo(int size);
    // What a screen reader calls the control: its accessible name, or for a list the label it is
    // labelled by (on Linux a list's own name is its value).
    static QString SpokenName(QObject* control);
    // Presses a key combination on the window.
    void Press(const QKeySequence& keys);
    // Picks this number of pad pages from the page key's menu.
    void ChoosePageCount(int pages);
    // Loads a made-up photo into the picture preview and readies both custom icon images.
    void ReadyCustomImages();

    vnk::testing::TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> window;
    int terminations = 0;
};
