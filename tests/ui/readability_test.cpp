/*
 * Measures the text of a window's lists, labels, check boxes and picture buttons against the room
 * their controls give it. CutTexts walks the window's controls and returns a line for each text
 * that does not fit, using TextWidth for single lines and FitsWrapped for wrapped ones. The tests
 * open the window through WindowTest, go through its tabs and expect an empty list, or, for closed
 * list boxes, exactly two known entries.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>

#include "picture_button.h"
#include "window_fixture.h"

namespace {

int TextWidth(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().horizontalAdvance(text);
}

// Whether `text`, wrapped at word boundaries as the control draws it, fits `area`.
bool FitsWrapped(const QWidget* widget, const QRect& area, const QString& text) {
    // The rectangle returned may be taller than `area` when the wrapped lines need more room,
    // which is what the height check looks for.
    const QRect needed =
        widget->fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text);
    if (needed.height() > area.height()) return false;
    // Wrapping breaks at spaces, so a single word wider than the area would still be cut however
    // many lines there are.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (TextWidth(widget, word) > area.width()) return false;
    return true;
}

// Every caption and list entry of the window whose text is wider than its control: the open
// list, or the closed box when `closedBoxes`.
QStringList CutTexts(QWidget* window, bool closedBoxes) {
    QStringList cut;
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        // The edit field is the part of the closed box left for text once the style has taken its
        // frame and arrow.
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        // The open list is taken to be as wide as the box, or wider where its view has a larger
        // minimum width.
        const int popupWidth = std::max(list->width(), list->view()->minimumWidth());
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->itemText(i);
            if (closedBoxes && TextWidth(list, text) > field.width())
                cut << list->objectName() + QStringLiteral(" shows \"") + text +
                           QStringLiteral("\" (%1 of %2 px)")
                               .arg(TextWidth(list, text))
                               .arg(field.width());
            if (list->view()->sizeHintForColumn(0) > popupWidth)
                cut << list->objectName() + QStringLiteral(" lists \"") + text + QLatin1Char('"');
        }
    }
    // The closed boxes are a question of their own; captions are looked at in the other mode.
    if (closedBoxes) return cut;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // isHidden() tells of a widget hidden itself, so a label on a page that is not shown is
        // still measured. Labels that show a picture have no text to cut.
        if (label->isHidden() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
        const QRect area = label->contentsRect();
        const bool fits = label->wordWrap() ? FitsWrapped(label, area, label->text())
                                            : TextWidth(label, label->text()) <= area.width();
        if (!fits) cut << label->objectName() + QStringLiteral(": ") + label->text();
    }
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        if (box->isHidden() || box->text().isEmpty()) continue;
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // The contents rectangle leaves out the tick box itself, so the caption is measured
        // against the room beside it.
        const QRect area = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        if (TextWidth(box, box->text()) > area.width())
            cut << box->objectName() + QStringLiteral(": ") + box->text();
    }
    for (PictureButton* button : window->findChildren<PictureButton*>()) {
        if (button->isHidden() || button->text().isEmpty()) continue;
        if (!FitsWrapped(button, button->rect(), button->text()))
            cut << button->objectName() + QStringLiteral(": ") + button->text();
    }
    return cut;
}

class Readability : public WindowTest {};

TEST_F(Readability, NoCaptionOrListEntryIsCutOff) {
    // Both modules' captions and the longest values on show.
    Click("btnMoreSwitchers");
    // A tab is shown before it is measured, so that its controls have their laid-out sizes.
    for (const char* tab : {"tabSheetOptions", "tabSheetHighCurrent", "tabSheet15BtnCtrlr",
                            "tabSheetCustomIcons", "tabSheetTryIt"}) {
        ShowTab(tab);
        const QStringList cut = CutTexts(window.get(), false);
        EXPECT_TRUE(cut.isEmpty()) << tab << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Readability, OnlyTheTwoLongestFunctionsAreTooWideForTheClosedBox) {
    // The Outputs panel is as wide as the room beside the tiles allows; these two entries are
    // wider still, and the box's tooltip names them whole.
    QStringList cut = CutTexts(window.get(), true);
    // Drops the measured widths, which depend on the font: a line ending in `" (230 of 210 px)`
    // keeps what stands before the bracket.
    for (QString& line : cut)
        line = line.section(QStringLiteral(" ("), 0, 0);
    EXPECT_EQ(cut,
              (QStringList{
                  QStringLiteral("cbOutputFunctionHC shows \"Momentary - Flashing when pressed\""),
                  QStringLiteral("cbOutputFunctionHC shows \"Momentary - Strobing when pressed\""),
              }));
    ShowTab("tabSheetHighCurrent");
    Choose("cbOutputFunctionHC", QStringLiteral("Momentary - Strobing when pressed"));
    EXPECT_EQ(Find("cbOutputFunctionHC")->toolTip(),
              QStringLiteral("Momentary - Strobing when pressed"));
}

}  // namespace
