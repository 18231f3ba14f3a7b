// NEW, LOAD, SAVE AS, QUIT and closing the window, with the unsaved-changes question.
#include <QFileInfo>

#include "configuration_io.h"
#include "dialogs.h"
#include "picture_button.h"
#include "tform1.h"
#include "ui_frmMain.h"

namespace {

const QString kFileTypes = QStringLiteral("Varnok Corvane Configuration (*.vnk)");
const QString kExtension = QStringLiteral(".vnk");

std::filesystem::path ToPath(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

// ".vnk" is added unless the name's last component ends in exactly that, case included.
QString WithExtension(const QString& name) {
    const QString last = name.section(QLatin1Char('/'), -1);
    const int dot = last.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : last.mid(dot);
    return extension == kExtension ? name : name + kExtension;
}

}  // namespace

void TForm1::ConnectDocumentCommands() {
    for (PictureButton* button : {ui->btnNew, ui->btnLoad, ui->btnSaveAs, ui->btnQuit})
        button->setPictures(&menuBtnImageList, 0, 1);
    connect(ui->btnNew, &PictureButton::clicked, this, &TForm1::btnNewClick);
    connect(ui->btnLoad, &PictureButton::clicked, this, &TForm1::btnLoadClick);
    connect(ui->btnSaveAs, &PictureButton::clicked, this, &TForm1::btnSaveAsClick);
    connect(ui->btnQuit, &PictureButton::clicked, this, &TForm1::btnQuitClick);
}

bool TForm1::MayAbandonChanges() {
    return !isModified || dialogs_.confirm(QStringLiteral("Warning!"),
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
    ui->PageControl1->setCurrentIndex(0);
    isModified = false;
    btnNewClick();
}

void TForm1::btnNewClick() {
    if (!MayAbandonChanges()) return;
    isModified = false;
    configuration.ResetToDefaults();
    RefreshAllViews();
    currentFilePath.clear();
    isModified = false;
}

void TForm1::btnLoadClick() {
    if (!MayAbandonChanges()) return;
    // The flag stays as it is until a load succeeds: a cancelled or failed load keeps the
    // changes, and they must still be asked about.
    const std::optional<QString> chosen = dialogs_.openFile(kFileTypes);
    if (!chosen) return;
    if (!QFileInfo::exists(*chosen)) {
        dialogs_.inform(QStringLiteral("File doesn't exist?!"));
        return;
    }
    vnk::SystemConfiguration loaded;
    const vnk::FileResult result = vnk::LoadFromFile(loaded, ToPath(*chosen));
    if (!result.ok()) {
        ShowFileError(result.code, false);
        return;
    }
    configuration = loaded;
    currentFilePath = *chosen;
    RefreshAllViews();
    isModified = false;
}

void TForm1::btnSaveAsClick() {
    const QString suggested = !currentFilePath.isEmpty() && QFileInfo::exists(currentFilePath)
                                  ? currentFilePath
                                  : QString();
    const std::optional<QString> chosen = dialogs_.saveFile(kFileTypes, suggested);
    if (!chosen) return;
    const QString name = WithExtension(*chosen);
    const vnk::FileResult result = vnk::SaveToFile(configuration, ToPath(name));
    if (!result.ok()) {
        ShowFileError(result.code, true);
        return;
    }
    currentFilePath = name;
    isModified = false;
}

void TForm1::btnQuitClick() {
    if (!MayAbandonChanges()) return;
    terminateApplication();
}

bool TForm1::FormClose() {
    return MayAbandonChanges();
}
