// NEW, LOAD, SAVE AS, QUIT and closing the window, with the unsaved-changes question.
#include "document_commands.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "busy_cursor.h"
#include "configuration_document.h"
#include "dialogs.h"
#include "editor_texts.h"
#include "recent_files.h"
#include "unsaved_work_keeper.h"
#include "words.h"

namespace {

const QString kFileTypes = Words(vnk::kFileTypeName);

}  // namespace

DocumentCommands::DocumentCommands(Dialogs& dialogs, QObject* parent)
    : QObject(parent),
      dialogs_(dialogs),
      document_(new ConfigurationDocument(this)),
      terminateApplication_([] { QCoreApplication::exit(0); }) {}

DocumentCommands::~DocumentCommands() = default;

void DocumentCommands::setTerminateApplication(std::function<void()> terminate) {
    terminateApplication_ = std::move(terminate);
}

bool DocumentCommands::MayAbandonChanges() {
    return !document_->session().asksBeforeAbandoning() ||
           dialogs_.confirm(Words(vnk::kQuestionTitle), Words(vnk::kAbandonChangesQuestion));
}

void DocumentCommands::ShowFileError(int code, bool saving, const QString& reason) {
    dialogs_.inform(Words(vnk::FileErrorMessage(code, saving)), reason);
}

void DocumentCommands::ShowFirstTab() {
    document_->showTab(ConfigurationDocument::Tab::Units);
}

void DocumentCommands::newDocument() {
    if (!MayAbandonChanges()) return;
    document_->reset();
    ShowFirstTab();
}

void DocumentCommands::load() {
    if (!MayAbandonChanges()) return;
    // The document stays as it is until a load succeeds: a cancelled or failed load keeps the
    // changes, and they must still be asked about.
    const std::optional<QString> chosen = dialogs_.openFile(kFileTypes);
    if (!chosen) return;
    LoadFile(*chosen);
}

bool DocumentCommands::openFile(const QString& path) {
    if (!MayAbandonChanges()) return false;
    return LoadFile(path);
}

bool DocumentCommands::LoadFile(const QString& path) {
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
    // The configuration is open either way; the plan beside it that was not read is named.
    const std::string& planRefusal = document_->session().planRefusal();
    if (!planRefusal.empty())
        dialogs_.inform(Words(vnk::kPlanRefusedMessage), QString::fromStdString(planRefusal));
    return true;
}

bool DocumentCommands::SaveFile(const QString& path) {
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

std::optional<QString> DocumentCommands::ChooseSaveFile() {
    const QString open = document_->filePath();
    QString prefill = QString::fromStdString(
        saveNames_.prefill(open.toStdString(), !open.isEmpty() && QFileInfo::exists(open)));
    for (;;) {
        const std::optional<QString> typed = dialogs_.saveFile(kFileTypes, prefill);
        if (!typed) return std::nullopt;
        // The question is about the name written, which the dialog did not see.
        const std::string written = vnk::editor::SaveDialogNames::written(typed->toStdString());
        const QString path = QString::fromStdString(written);
        // A folder in the way is no file to replace: the write then says why it failed.
        const QFileInfo there(path);
        if (vnk::editor::SaveDialogNames::asksBeforeReplacing(there.exists() && !there.isDir()) &&
            !dialogs_.confirm(Words(vnk::kReplaceFileTitle),
                              Words(vnk::editor::ReplaceFileQuestion(written)))) {
            // Back to the dialog, to choose another name.
            prefill = path;
            continue;
        }
        saveNames_.chosen(written);
        return path;
    }
}

void DocumentCommands::saveAs() {
    const std::optional<QString> path = ChooseSaveFile();
    if (path) SaveFile(*path);
}

void DocumentCommands::save() {
    if (document_->filePath().isEmpty()) {
        saveAs();
    } else {
        SaveFile(document_->filePath());
    }
}

void DocumentCommands::quit() {
    if (!MayAbandonChanges()) return;
    ForgetUnsavedWork();
    terminateApplication_();
}

bool DocumentCommands::close() {
    if (!MayAbandonChanges()) return false;
    ForgetUnsavedWork();
    return true;
}
