// The "?" labels of the Outputs tab: a click explains the setting beside it in a balloon.
#include "balloon_hint.h"
#include "clickable_label.h"
#include "editor_texts.h"
#include "outputs_page.h"
#include "ui_outputs_page.h"
#include "words.h"

void OutputsPage::SetUpHelpHints() {
    const struct {
        ClickableLabel* label;
        void (OutputsPage::*click)();
    } labels[] = {
        {ui->lblPowerStateHelp, &OutputsPage::lblPowerStateHelpClick},
        {ui->lblFunction, &OutputsPage::lblFunctionClick},
        {ui->lblPriority, &OutputsPage::lblPriorityClick},
        {ui->lblOpenCircuitTest, &OutputsPage::lblOpenCircuitTestClick},
        {ui->lblTimeout, &OutputsPage::lblTimeoutClick},
        {ui->lblMemorisedState, &OutputsPage::lblMemorisedStateClick},
    };
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        const auto& entry = labels[i];
        // A "?" says nothing to a screen reader: it is a button that asks about its list, and
        // carries the explanation the balloon shows.
        const vnk::HelpHint& help = vnk::kHelpHints.at(i);
        entry.label->setAccessibleName(
            QString::fromStdString(vnk::HelpButtonName(vnk::kOutputListLabels[i])));
        entry.label->setAccessibleDescription(
            Words(help.description).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed());
        entry.label->setAttribute(Qt::WA_TranslucentBackground);
        entry.label->setToolTip(QString());
        entry.label->setCursor(Qt::WhatsThisCursor);
        connect(entry.label, &ClickableLabel::clicked, this, entry.click);
    }
}

// `hint` is the position of the list the label explains, as in vnk::kHelpHints.
void OutputsPage::ShowHelp(QWidget* label, int hint) {
    const vnk::HelpHint& help = vnk::kHelpHints.at(static_cast<std::size_t>(hint));
    BalloonHint1->hideHint();
    BalloonHint1->setTitle(Words(help.title));
    BalloonHint1->setDescription(Words(help.description));
    BalloonHint1->setHideAfter(vnk::HelpDisplayMilliseconds(help));
    BalloonHint1->showHint(label);
}

void OutputsPage::lblPowerStateHelpClick() {
    ShowHelp(ui->lblPowerStateHelp, 0);
}
void OutputsPage::lblFunctionClick() {
    ShowHelp(ui->lblFunction, 1);
}
void OutputsPage::lblPriorityClick() {
    ShowHelp(ui->lblPriority, 2);
}
void OutputsPage::lblOpenCircuitTestClick() {
    ShowHelp(ui->lblOpenCircuitTest, 3);
}
void OutputsPage::lblTimeoutClick() {
    ShowHelp(ui->lblTimeout, 4);
}
void OutputsPage::lblMemorisedStateClick() {
    ShowHelp(ui->lblMemorisedState, 5);
}
