#include "qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "recent_files.h"

namespace {

// The folder last used, and the recent files as the dialog's history.
void StartWhereTheUserWasLast(QFileDialog& dialog) {
    const RecentFiles recent;
    if (!recent.lastFolder().isEmpty()) dialog.setDirectory(recent.lastFolder());
    dialog.setHistory(recent.files());
}

}  // namespace

bool QtDialogs::confirm(const QString& title, const QString& text) {
    return QMessageBox::question(parent_, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

std::optional<int> QtDialogs::choose(const QString& title, const QString& text,
                                     const QStringList& choices) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent_);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::ActionRole);
    if (!buttons.isEmpty()) box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.exec();
    const qsizetype chosen = buttons.indexOf(box.clickedButton());
    if (chosen < 0) return std::nullopt;
    return static_cast<int>(chosen);
}

void QtDialogs::inform(const QString& text, const QString& reason) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text,
                    QMessageBox::Ok, parent_);
    box.setInformativeText(reason);
    box.exec();
}

std::optional<QString> QtDialogs::openFile(const QString& filter) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // a missing name is reported by the caller
    dialog.setNameFilter(filter);
    StartWhereTheUserWasLast(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::saveFile(const QString& filter, const QString& suggested) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    // The caller adds the extension and asks before a file is replaced, about the name it
    // writes: the dialog adds nothing and asks nothing.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    StartWhereTheUserWasLast(dialog);
    if (!suggested.isEmpty()) dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::openPicture(const QString& filter) {
    // "All (*.png)|*.png;|PNG (*.png)|*.png" becomes Qt's "All (*.png);;PNG (*.png)": the
    // descriptions already name their masks.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList descriptions;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString name = parts[i].section(QLatin1Char('('), 0, 0).trimmed();
        descriptions << QStringLiteral("%1 (%2)").arg(name, masks.simplified());
    }
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(descriptions);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtDialogs::saveSheet(const QString& filter, const QString& suggested) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    // "PDF document (*.pdf)" gives the suffix "pdf".
    dialog.setDefaultSuffix(
        filter.section(QStringLiteral("*."), 1).section(QLatin1Char(')'), 0, 0));
    StartWhereTheUserWasLast(dialog);
    if (!suggested.isEmpty()) dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

bool QtDialogs::print(int pages, const std::function<void(QPainter&, const QRectF&, int)>& render) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF page(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    for (int index = 0; index < pages; ++index) {
        if (index > 0 && !printer.newPage()) return false;
        render(painter, page, index);
    }
    return painter.end();
}
