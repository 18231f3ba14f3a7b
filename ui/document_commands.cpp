// NEW, LOAD, SAVE AS, QUIT and closing the window, with the unsaved-changes question.
#include <QFileInfo>

#include "configuration_document.h"
#include "dialogs.h"
#include "tform1.h"

namespace {

const QString kFileTypes = QStringLiteral("Varnok Corvane Configuration (*.vnk)");
const QString kExtension = QStringLiteral(".vnk");

// ".vnk" is added unless the name's last component ends in exactly that, case included.
QString WithExtension(const QString& name) {
    const QString last = name.section(QLatin1Char('/'), -1);
    const int dot = last.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : last.mid(dot);
    return extension == kExtension ? name : name + kExtension;
}

}  // namespace

bool TForm1::MayAbandonChanges() {
    return !document_->isModified() ||
           dialogs_.confirm(QStringLiteral("Warning!"),
                            QStringLiteral("Abandon changes aready made?"));
}

void TForm1::ShowFileError(int code, bool saving) {
    if (saving && code == 2) {
        dialogs_.inform(QStringLiteral("An error occurred whilst attempting to write the file"));
    } else if (saving && code == 3) {
        dialogs_.inform(QStringLiteral("An error occurred opening the file"));
    } else if (!saving && code == 2) {
        dialogs_.inform(QStringLiteral("An error occurred whilst accessing the file"));
    } else {
        dialogs_.inform(QStringLiteral("An error occurred"));
    }
}

void TForm1::FormShow() {
    ShowFirstTab();
    btnNewClick();
}

void TForm1::btnNewClick() {
    if (!MayAbandonChanges()) return;
    document_->reset();
    ShowFirstTab();
}

void TForm1::btnLoadClick() {
    if (!MayAbandonChanges()) return;
    // The document stays as it is until a load succeeds: a cancelled or failed load keeps the
    // changes, and they must still be asked about.
    const std::optional<QString> chosen = dialogs_.openFile(kFileTypes);
    if (!chosen) return;
    if (!QFileInfo::exists(*chosen)) {
        dialogs_.inform(QStringLiteral("File doesn't exist?!"));
        return;
    }
    const vnk::FileResult result = document_->load(*chosen);
    if (!result.ok()) {
        ShowFileError(result.code, false);
        return;
    }
    ShowFirstTab();
}

void TForm1::btnSaveAsClick() {
    const QString current = document_->filePath();
    const QString suggested =
        !current.isEmpty() && QFileInfo::exists(current) ? current : QString();
    const std::optional<QString> chosen = dialogs_.saveFile(kFileTypes, suggested);
    if (!chosen) return;
    const vnk::FileResult result = document_->save(WithExtension(*chosen));
    if (!result.ok()) ShowFileError(result.code, true);
}

void TForm1::btnQuitClick() {
    if (!MayAbandonChanges()) return;
    terminateApplication_();
}

bool TForm1::FormClose() {
    return MayAbandonChanges();
}
