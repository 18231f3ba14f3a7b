// The wiring plan on the desktop: the Outputs page's fields, the names on the tiles and the pad's
// map, the pad's load warning and the Wiring window, each driven through its real widgets.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "setting_names.h"
#include "window_fixture.h"
#include "wiring_texts.h"
#include "wiring_window.h"

// Failures name the texts, not their bytes.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

constexpr int kHigh1 = vnk::OutputIndex(false, 0, 1);
constexpr int kHigh2 = vnk::OutputIndex(false, 0, 2);

QString Q(std::string_view words) {
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

class WiringPlanTest : public WindowTest {
  protected:
    const vnk::wiring::WiringPlan& Plan() { return Document().session().plan(); }
    // Clicks into the field, types over it and presses Enter, as a user does.
    void Type(QLineEdit* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void Type(const char* field, const QString& text) {
        ShowTab("tabSheetHighCurrent");
        Type(Find<QLineEdit>(field), text);
    }
    QString PlanResults() { return Text("lblPlanResults"); }
    WiringWindow* OpenWiring() {
        ShowTab("tabSheetOptions");
        Click("btnWiring");
        auto* wiring = window->findChild<WiringWindow*>(QStringLiteral("WiringWindow"));
        EXPECT_NE(wiring, nullptr);
        if (wiring) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(wiring));
        }
        return wiring;
    }
};

TEST_F(WiringPlanTest, TheOutputsFieldsAreNamedEditTheSelectedOutputAndUndo) {
    ShowTab("tabSheetHighCurrent");
    const vnk::editor::OutputPlanState state = Document().session().outputsPage().plan;
    const char* fields[] = {"edPlanName", "edPlanLoad", "edPlanRun"};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ(SpokenName(Find(fields[i])), Q(state.fields[i].label)) << fields[i];
        EXPECT_EQ(Find<QLineEdit>(fields[i])->placeholderText(), Q(state.fields[i].placeholder));
        EXPECT_TRUE(Find(fields[i])->focusPolicy() & Qt::TabFocus) << fields[i];
    }
    EXPECT_EQ(Find<QCheckBox>("cbPlanCritical")->text(), Q(vnk::wiring::kPlanCriticalLabel));
    EXPECT_EQ(Find<QCheckBox>("cbPlanEngineSpace")->text(), Q(vnk::wiring::kPlanEngineSpaceLabel));
    EXPECT_EQ(SpokenName(Find("lblPlanResults")), Q(state.resultsName));

    MarkSaved();
    Click("imgOutput2");
    Type("edPlanLoad", QStringLiteral("20"));
    Type("edPlanRun", QStringLiteral("4"));
    EXPECT_EQ(Plan().outputs[kHigh2].load, 20.0);
    EXPECT_EQ(Plan().outputs[kHigh2].run, 4.0);
    EXPECT_EQ(Plan().outputs[kHigh1].load, std::nullopt) << "the selected output's only";
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(PlanResults().startsWith(QStringLiteral("Wire: 12 AWG (4 mm²), by voltage drop\n")))
        << PlanResults().toStdString();
    EXPECT_EQ(PlanResults().count(QLatin1Char('\n')), 4) << "five lines of figures";

    Click("cbPlanCritical");
    EXPECT_TRUE(Plan().outputs[kHigh2].critical);
    // Ctrl+Z with the focus in the field last typed into undoes the document's edits, not the
    // field's typing.
    Find("edPlanRun")->setFocus(Qt::TabFocusReason);
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(Plan().outputs[kHigh2].critical);
    EXPECT_FALSE(Find<QCheckBox>("cbPlanCritical")->isChecked());
    QTest::keyClick(Find("edPlanRun"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Plan().outputs[kHigh2].run, std::nullopt);
    EXPECT_EQ(Find<QLineEdit>("edPlanRun")->text(), QString());
    EXPECT_TRUE(PlanResults().startsWith(Q(vnk::wiring::kNotSizedText)));

    // Another tile brings its own wiring into the fields.
    Click("imgOutput1");
    EXPECT_EQ(Find<QLineEdit>("edPlanLoad")->text(), QString());
    Click("imgOutput2");
    EXPECT_EQ(Find<QLineEdit>("edPlanLoad")->text(), QStringLiteral("20"));
}

TEST_F(WiringPlanTest, ARefusalIsShownBesideTheFieldsAndSaidByTheField) {
    Type("edPlanLoad", QStringLiteral("12.5"));
    auto* refusal = Find<QLabel>("lblPlanRefusal");
    EXPECT_FALSE(refusal->isVisible());
    const struct {
        const char* field;
        QString typed;
        std::string_view reason;
    } cases[] = {
        {"edPlanLoad", QStringLiteral("lots"), vnk::wiring::kNumberNotRead},
        {"edPlanLoad", QStringLiteral("250"), vnk::wiring::kLoadOutOfRange},
        {"edPlanRun", QStringLiteral("0"), vnk::wiring::kRunOutOfRange},
        {"edPlanName", QString(41, QLatin1Char('x')), vnk::wiring::kNameTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Type(c.field, c.typed);
        EXPECT_TRUE(refusal->isVisible());
        EXPECT_EQ(refusal->text(), Q(c.reason));
        EXPECT_EQ(SpokenName(refusal), Q(c.reason));
        EXPECT_EQ(Find(c.field)->accessibleDescription(), Q(c.reason));
        // The field shows what the plan holds, selected for typing again.
        EXPECT_NE(Find<QLineEdit>(c.field)->text(), c.typed);
    }
    EXPECT_EQ(Plan().outputs[kHigh1].load, 12.5);
    EXPECT_EQ(Find<QLineEdit>("edPlanLoad")->text(), QStringLiteral("12.5"));
    Type("edPlanLoad", QStringLiteral("30"));
    EXPECT_FALSE(refusal->isVisible());
    EXPECT_NE(Find("edPlanLoad")->accessibleDescription(), Q(vnk::wiring::kLoadOutOfRange));
}

TEST_F(WiringPlanTest, ATilesNameIsShortenedToFitAndWholeForAScreenReaderAndInItsBalloon) {
    const QString name = QStringLiteral("Front light bar and spotlights");
    Type("edPlanName", name);
    auto* tile = Find("imgOutput1");
    EXPECT_EQ(SpokenName(tile), QStringLiteral("High 1 \u00b7 ") + name);
    EXPECT_EQ(tile->toolTip(), QStringLiteral("High 1 \u00b7 ") + name);
    // The tile draws as much as fits, with an ellipsis; a short name whole.
    const QString shown = OutputsPage::TileName(name);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(name.startsWith(shown.chopped(1)));
    EXPECT_EQ(OutputsPage::TileName(QStringLiteral("Fan")), QStringLiteral("Fan"));
    // Another tile without a name keeps its caption alone and no balloon.
    EXPECT_EQ(SpokenName(Find("imgOutput2")), QStringLiteral("High 2"));
    EXPECT_EQ(Find("imgOutput2")->toolTip(), QString());
    // Undone, the name goes from the tile too.
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(SpokenName(tile), QStringLiteral("High 1"));
}

TEST_F(WiringPlanTest, ThePadsMapNamesItsOutputsAndWarnsOfAKeyOverTheLimit) {
    Type("edPlanName", QStringLiteral("Winch"));
    Type("edPlanLoad", QStringLiteral("50"));
    Click("imgOutput2");
    Type("edPlanLoad", QStringLiteral("45"));
    ShowTab("tabSheet15BtnCtrlr");
    auto* high1 = Find<QCheckBox>("cbBtnMap1");
    EXPECT_EQ(high1->text(), QStringLiteral("High 1")) << "the box is too narrow for more";
    EXPECT_EQ(SpokenName(high1), QStringLiteral("High 1 \u00b7 Winch"));
    EXPECT_EQ(high1->toolTip(), QStringLiteral("High 1 \u00b7 Winch"));
    EXPECT_EQ(SpokenName(Find("cbBtnMap2")), QStringLiteral("High 2"));

    auto* warning = Find<QLabel>("lblLoadWarning");
    Click("imgBtn1");
    if (!high1->isChecked()) Click("cbBtnMap1");
    EXPECT_FALSE(warning->isVisible());
    Click("cbBtnMap2");
    const QString expected = QString::fromStdString(Document().session().padPage().loadWarning);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), expected);
    EXPECT_EQ(SpokenName(warning), expected);
    Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(warning->isVisible());
}

TEST_F(WiringPlanTest, TheWiringWindowIsNamedEditsThroughTheDocumentAndFollowsIt) {
    WiringWindow* wiring = OpenWiring();
    ASSERT_NE(wiring, nullptr);
    const vnk::editor::WiringViewState view = Document().session().wiringView();
    EXPECT_EQ(wiring->windowTitle(), Q(view.title));
    const char* lists[] = {"cbVolts", "cbUnit", "cbLead"};
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        auto* list = Find<QComboBox>(lists[i]);
        EXPECT_EQ(SpokenName(list), Q(view.lists[i].label)) << lists[i];
        EXPECT_EQ(list->count(), static_cast<int>(view.lists[i].entries.size()));
        EXPECT_TRUE(list->focusPolicy() & Qt::TabFocus);
    }
    ASSERT_EQ(view.feeds.size(), 1u);
    EXPECT_EQ(SpokenName(Find("edFeedRun1")), Q(view.feeds[0].run.label));
    EXPECT_EQ(Find<QCheckBox>("cbFeedEngineSpace1")->text(), Q(view.feeds[0].engineSpace.label));
    EXPECT_FALSE(Find("edFeedRun2")->isVisible()) << "one module, one feed";
    auto* table = Find<QTableWidget>("twWiring");
    ASSERT_EQ(table->columnCount(), static_cast<int>(view.columns.size()));
    for (int c = 0; c < table->columnCount(); ++c)
        EXPECT_EQ(table->horizontalHeaderItem(c)->text(), Q(view.columns[c]));
    EXPECT_EQ(table->rowCount(), static_cast<int>(view.rows.size()));
    EXPECT_EQ(Text("lblNotes").split(QLatin1Char('\n')).size(),
              static_cast<int>(view.notes.size()));
    EXPECT_EQ(Find<QPushButton>("btnPrintWiring")->text(), Q(view.printText));

    // The feed's run, typed: an edit of the document, undone from this window.
    MarkSaved();
    Type(Find<QLineEdit>("edFeedRun1"), QStringLiteral("1.5"));
    EXPECT_EQ(Plan().feeds[0].run, 1.5);
    EXPECT_TRUE(Modified());
    QTest::mouseClick(Find("cbFeedEngineSpace1"), Qt::LeftButton, {},
                      Find("cbFeedEngineSpace1")->rect().center());
    EXPECT_TRUE(Plan().feeds[0].engineSpace);
    QTest::keyClick(Find("edFeedRun1"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Plan().feeds[0].engineSpace);
    EXPECT_FALSE(Find<QCheckBox>("cbFeedEngineSpace1")->isChecked());
    Type(Find<QLineEdit>("edFeedRun1"), QStringLiteral("none"));
    EXPECT_EQ(Text("lblWiringRefusal"), Q(vnk::wiring::kNumberNotRead));
    EXPECT_EQ(Plan().feeds[0].run, 1.5);

    // The supply from its list; the table follows edits made on the Outputs page.
    Choose("cbVolts", QStringLiteral("24 V"));
    EXPECT_EQ(Plan().volts, 24) << Find<QComboBox>("cbVolts")->currentText().toStdString() << " "
                                << Text("lblWiringRefusal").toStdString();
    Type("edPlanName", QStringLiteral("Light bar"));
    const auto cellOfHigh1 = [&](int column) {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == QStringLiteral("High 1"))
                return table->item(row, column)->text();
        return QString();
    };
    EXPECT_EQ(cellOfHigh1(1), QStringLiteral("Light bar"));
    // Two modules: two feeds.
    Click("btnMoreSwitchers");
    EXPECT_TRUE(Find("edFeedRun2")->isVisible());
    EXPECT_EQ(SpokenName(Find("edFeedRun2")),
              Q(Document().session().wiringView().feeds[1].run.label));
}

TEST_F(WiringPlanTest, PrintDrawsTheViewOnAWhitePageThroughTheDialogs) {
    Type("edPlanLoad", QStringLiteral("20"));
    Type("edPlanRun", QStringLiteral("4"));
    OpenWiring();
    dialogs.printAnswer = true;
    Click("btnPrintWiring");
    ASSERT_FALSE(dialogs.printed.isNull());
    const QImage& page = dialogs.printed;
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            if (qGray(page.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 500) << "the title, the table and the notes are drawn";
}

TEST_F(WiringPlanTest, TheLocaleGivesTheUnitANewPlanStartsIn) {
    window->useLocale(QStringLiteral("en_US"));
    ShowTab("tabSheetHighCurrent");
    EXPECT_EQ(Text("lblPlanRun"), QStringLiteral("Run (ft)"));
    window->useLocale(QStringLiteral("de_DE"));
    EXPECT_EQ(Document().session().plan().unit, vnk::wiring::LengthUnit::Metres);
}

TEST_F(WiringPlanTest, WhichWireSizeLeadsIsRememberedForTheNextStart) {
    OpenWiring();
    Choose("cbLead", Q(vnk::wiring::kLeadTexts[1]));
    EXPECT_TRUE(Document().session().metricFirst());
    {
        ScriptedDialogs otherDialogs;
        TForm1 next(otherDialogs);
        EXPECT_TRUE(next.document().session().metricFirst());
    }
    Choose("cbLead", Q(vnk::wiring::kLeadTexts[0]));
    EXPECT_FALSE(Document().session().metricFirst());
}

}  // namespace
