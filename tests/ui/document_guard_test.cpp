#include <QSignalSpy>

#include "window_fixture.h"

namespace {

// The configuration changes only through the session's edits: no page can reach entry points
// that change it without a step in the history.
template <typename D>
concept RestoresSettings = requires(D& d, const typename D::Settings& s) {
    d.restore(s, ConfigurationParts());
};
template <typename D>
concept InsertsIcons = requires(D& d, const vnk::IconBitmap& b) {
    d.insertCustomIcon(0, b, b);
};
template <typename D>
concept ErasesIcons = requires(D& d) {
    d.eraseCustomIcon(0);
};
template <typename D>
concept RemovesIcons = requires(D& d) {
    d.removeCustomIcon(0);
};
static_assert(!RestoresSettings<ConfigurationDocument>);
static_assert(!InsertsIcons<ConfigurationDocument>);
static_assert(!ErasesIcons<ConfigurationDocument>);
static_assert(RemovesIcons<ConfigurationDocument>, "the edit itself stays open to the pages");

using DocumentGuard = WindowTest;

// The document itself refuses to remove an icon a button shows, on any page, in the same words
// the page shows; the history and the collection stay as they were.
TEST_F(DocumentGuard, RefusesToRemoveAnIconAButtonShows) {
    for (int i = 0; i < 3; ++i)
        Document().addCustomIcon(vnk::testing::DrawnIcon(i), vnk::testing::DrawnIcon(i + 9));
    Document().setButtonIcon(4, 2, 66);  // button 3 of page 5, a page not in use
    QSignalSpy changes(&Document(), &ConfigurationDocument::changed);

    const ConfigurationDocument::Removal refused = Document().removeCustomIcon(1);
    EXPECT_FALSE(refused.removed);
    EXPECT_EQ(refused.refusal,
              QStringLiteral(
                  "Icon in use for button 3 on page 5. Please change the icon before deleting."));
    EXPECT_EQ(Config().buttonPadSettings.icons.CustomCount(), 3);
    EXPECT_EQ(changes.count(), 0);
    // The last step is still the button's icon.
    EXPECT_FALSE(Document().canRedo());
    Document().undo();
    EXPECT_EQ(Config().buttonPadSettings.buttonPages[4][2].icon, 0);
    Document().redo();

    const ConfigurationDocument::Removal none = Document().removeCustomIcon(3);
    EXPECT_FALSE(none.removed);
    EXPECT_TRUE(none.refusal.isEmpty()) << "no such icon: nothing to say";

    Document().setButtonIcon(4, 2, 1);
    const ConfigurationDocument::Removal removed = Document().removeCustomIcon(1);
    EXPECT_TRUE(removed.removed);
    EXPECT_TRUE(removed.refusal.isEmpty());
    EXPECT_EQ(Config().buttonPadSettings.icons.CustomCount(), 2);
}

}  // namespace
