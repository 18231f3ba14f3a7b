// NEW, LOAD, SAVE AS, QUIT and closing the window, with the unsaved-changes question.
#include <QFileInfo>

#include "busy_cursor.h"
#include "configuration_document.h"
#include "dialogs.h"
#include "editor_texts.h"
#include "recent_files.h"
#include "tform1.h"

namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

const QString kFileTypes = Text(vnk::kFileTypeName);
const QString kExtension = Text(vnk::kFileExtension);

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
           dialogs_.confirm(Text(vnk::kQuestionTitle), Text(vnk::kAbandonChangesQuestion));
}

void TForm1::ShowFileError(int code, bool saving, const QString& reason) {
    dialogs_.inform(Text(vnk::FileErrorMessage(code, saving)), reason);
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
    LoadFile(*chosen);
}

bool TForm1::openFile(const QString& path) {
    if (!MayAbandonChanges()) return false;
    return LoadFile(path);
}

bool TForm1::LoadFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        dialogs_.inform(Text(vnk::kFileMissingMessage));
        return false;
    }
    vnk::FileResult result;
    {
        const BusyCursor busy;
        result = document_->load(path);
    }
    if (!result.ok()) {
        ShowFileError(result.code, false, QString::fromStdString(result.reason));
        return false;
    }
    RecentFiles().add(path);
    ShowFirstTab();
    return true;
}

bool TForm1::SaveFile(const QString& path) {
    vnk::FileResult result;
    {
        const BusyCursor busy;
        result = document_->save(path);
    }
    if (!result.ok()) {
        ShowFileError(result.code, true, QString::fromStdString(result.reason));
        return false;
    }
    RecentFiles().add(path);
    return true;
}

void TForm1::btnSaveAsClick() {
    const QString current = document_->filePath();
    const QString suggested =
        !current.isEmpty() && QFileInfo::exists(current) ? current : QString();
    const std::optional<QString> chosen = dialogs_.saveFile(kFileTypes, suggested);
    if (!chosen) return;
    SaveFile(WithExtension(*chosen));
}

void TForm1::SaveToOpenFile() {
    if (document_->filePath().isEmpty()) {
        btnSaveAsClick();
    } else {
        SaveFile(document_->filePath());
    }
}

void TForm1::btnQuitClick() {
    if (!MayAbandonChanges()) return;
    terminateApplication_();
}

bool TForm1::FormClose() {
    return MayAbandonChanges();
}
