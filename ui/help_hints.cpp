// The "?" labels of the Outputs tab: a click explains the setting beside it in a balloon.
#include "balloon_hint.h"
#include "clickable_label.h"
#include "outputs_page.h"
#include "ui_outputs_page.h"

namespace {
// The balloon stays 65 ms for every character of its text, line ends included.
constexpr int kMillisecondsPerCharacter = 65;
}  // namespace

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
    for (const auto& entry : labels) {
        entry.label->setAttribute(Qt::WA_TranslucentBackground);
        entry.label->setToolTip(QString());
        entry.label->setCursor(Qt::WhatsThisCursor);
        connect(entry.label, &ClickableLabel::clicked, this, entry.click);
    }
}

void OutputsPage::ShowHelp(QWidget* label, const QString& title, const QStringList& lines) {
    QString description;
    for (const QString& line : lines)
        description += line + QStringLiteral("\r\n");
    BalloonHint1->hideHint();
    BalloonHint1->setTitle(title);
    BalloonHint1->setDescription(description);
    BalloonHint1->setHideAfter(kMillisecondsPerCharacter * static_cast<int>(description.size()));
    BalloonHint1->showHint(label);
}

void OutputsPage::lblPowerStateHelpClick() {
    ShowHelp(ui->lblPowerStateHelp, QStringLiteral("Power State"),
             {QStringLiteral("Sets when the output"), QStringLiteral("is allowed to be on.")});
}

void OutputsPage::lblFunctionClick() {
    ShowHelp(
        ui->lblFunction, QStringLiteral("Function"),
        {QStringLiteral("Sets how the output will"), QStringLiteral("operate when the controlling"),
         QStringLiteral("button is pressed.")});
}

void OutputsPage::lblPriorityClick() {
    ShowHelp(
        ui->lblPriority, QStringLiteral("Priority"),
        {QStringLiteral("Sets the priority of the output."),
         QStringLiteral("Low priority outputs are turned"),
         QStringLiteral("off first if the system current"), QStringLiteral("level is exceeded")});
}

void OutputsPage::lblOpenCircuitTestClick() {
    ShowHelp(ui->lblOpenCircuitTest, QStringLiteral("Open Circuit Test"),
             {QStringLiteral("Disable the Open Circuit Test,"),
              QStringLiteral("for loads such as LEDs,"), QStringLiteral("to avoid open circuit"),
              QStringLiteral("warnings on the controller")});
}

void OutputsPage::lblTimeoutClick() {
    ShowHelp(ui->lblTimeout, QStringLiteral("Timeout"),
             {QStringLiteral("Amount of time after a"), QStringLiteral("latched output is turned"),
              QStringLiteral("on before it automatically"), QStringLiteral("turns off.")});
}

void OutputsPage::lblMemorisedStateClick() {
    ShowHelp(
        ui->lblMemorisedState, QStringLiteral("Memorised State"),
        {QStringLiteral("Used to allow the state of"), QStringLiteral("a latched output to be"),
         QStringLiteral("retained when the ignition"), QStringLiteral("is turned off.")});
}
