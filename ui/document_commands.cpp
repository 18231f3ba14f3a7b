// NEW, LOAD, SAVE AS, QUIT and closing the window, with the unsaved-changes question.
#include <QFileInfo>

#include "busy_cursor.h"
#include "configuration_document.h"
#include "dialogs.h"
#include "editor_texts.h"
#include "recent_files.h"
#include "tform1.h"
#include "words.h"

namespace {

const QString kFileTypes = Words(vnk::kFileTypeName);

// The name a user typed, with ".vnk" as the session adds it.
QString WithExtension(const QString& name) {
    return QString::fromStdString(vnk::editor::EditingSession::withExtension(name.toStdString()));
}

}  // namespace

bool TForm1::MayAbandonChanges() {
    return !document_->isModified() ||
           dialogs_.confirm(Words(vnk::kQuestionTitle), Words(vnk::kAbandonChangesQuestion));
}

void TForm1::ShowFileError(int code, bool saving, const QString& reason) {
    dialogs_.inform(Words(vnk::FileErrorMessage(code, saving)), reason);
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
        dialogs_.inform(Words(vnk::kFileMissingMessage));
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
    // The open file where it still is, so that the dialog opens in its folder; else the name the
    // session suggests ("configuration.vnk" for a new document).
    const QString current = document_->filePath();
    const QString suggested = !current.isEmpty() && QFileInfo::exists(current)
                                  ? current
                                  : Words(document_->session().suggestedFileName());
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
    ForgetUnsavedWork();
    terminateApplication_();
}

bool TForm1::FormClose() {
    if (!MayAbandonChanges()) return false;
    ForgetUnsavedWork();
    return true;
}
