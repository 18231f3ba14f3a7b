// The window's forms keep their own captions; the browser edition takes the same words from
// config/. These tests hold the two to each other.
#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>

#include "editor_texts.h"
#include "window_fixture.h"
#include "wiring_texts.h"

namespace {

// Builds the string from pointer and length, because a string_view need not end in a null
// character. The bytes are read as UTF-8, so signs beyond ASCII compare correctly.
QString Words(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class SharedWords : public WindowTest {};

// Each row pairs a control with its constant, and `toolTip` picks whether the hint or the caption
// is compared. A control with both has two rows: btnWiring is checked once for its caption and
// once for its hint.
TEST_F(SharedWords, TheFormsShowTheWordsOfConfig) {
    const struct {
        const char* control;
        std::string_view words;
        bool toolTip;
    } cases[] = {
        {"lblSwitchModulesHeader", vnk::kSwitchModulesHeader, false},
        {"lblCurrentLimitHeader", vnk::kCurrentLimitHeader, false},
        {"lblVehicleNote", vnk::kPresetNote, false},
        {"lblCurrentLimitCaption", vnk::kCurrentLimitCaption, false},
        {"lblOutputFunctionsHeader", vnk::kOutputFunctionsHeader, false},
        {"lblPowerStateCaption", vnk::kOutputListLabels[0], false},
        {"lblFunctionCaption", vnk::kOutputListLabels[1], false},
        {"lblPriorityCaption", vnk::kOutputListLabels[2], false},
        {"lblOpenCircuitTestCaption", vnk::kOutputListLabels[3], false},
        {"lblTimeoutCaption", vnk::kOutputListLabels[4], false},
        {"lblMemoryStateCaption", vnk::kOutputListLabels[5], false},
        {"lblOutputMapCaption", vnk::kOutputMapCaption, false},
        {"lblIconLibraryHeader", vnk::kIconLibraryHeader, false},
        {"Label17", vnk::kPreviewCaption, false},
        {"btnLoadNewImage", vnk::kLoadPictureHint, true},
        {"btnZoomIn", vnk::kZoomInHint, true},
        {"btnZoomOut", vnk::kZoomOutHint, true},
        {"lblOnImage", vnk::kOnImageCaption, false},
        {"lblOffImage", vnk::kOffImageCaption, false},
        {"cbAutoGenOffImage", vnk::kAutoGenerateOffImage, false},
        {"cbAutoGenOffImage", vnk::kAutoGenerateOffImageHint, true},
        {"lblCustomIconLibraryCaption", vnk::kCustomIconLibraryHeader, false},
        {"btnAddCustomImage", vnk::kAddCustomIconHint, true},
        {"btnRemoveCustomImage", vnk::kRemoveCustomIconHint, true},
        {"btnWiring", vnk::wiring::kWiringCommand, false},
        {"btnWiring", vnk::wiring::kWiringCommandHint, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* control = Find(c.control);
        // A missing control ends the whole test here, as the lines below use the pointer, while a
        // differing text is only recorded and the remaining rows still run.
        ASSERT_NE(control, nullptr);
        QString shown;
        // A widget that is neither a label nor a button leaves `shown` empty, so a new kind of
        // control needs its own branch here.
        if (c.toolTip) {
            shown = control->toolTip();
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            shown = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            shown = button->text();
        }
        // The library's header is indented with spaces on the desktop.
        EXPECT_EQ(shown.trimmed(), Words(c.words));
    }
}

TEST_F(SharedWords, TheTabsAndThePageKeyReadAsConfigSays) {
    auto* tabs = Find<QTabWidget>("PageControl1");
    // Must stop the test on a mismatch: the loop runs over the window's tabs and uses the same
    // number as index into kTabCaptions, so an extra tab would read past its end.
    ASSERT_EQ(tabs->count(), static_cast<int>(vnk::kTabCaptions.size()));
    for (int tab = 0; tab < tabs->count(); ++tab)
        EXPECT_EQ(tabs->tabText(tab), Words(vnk::kTabCaptions[static_cast<std::size_t>(tab)]));
    // The arguments are the page, counted from 1, and the number of pages; a new configuration
    // shows page 1 of 1.
    EXPECT_EQ(Text("lblCurrentPage"), Words(vnk::PageKeyLabel(1, 1)));
}

}  // namespace
