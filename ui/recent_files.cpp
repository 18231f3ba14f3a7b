#include "recent_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kFilesKey = QStringLiteral("recentFiles");
const QString kFolderKey = QStringLiteral("lastFolder");
}  // namespace

QStringList RecentFiles::files() const {
    return QSettings().value(kFilesKey).toStringList().mid(0, kCount);
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    QSettings settings;
    settings.setValue(kFilesKey, list.mid(0, kCount));
    settings.setValue(kFolderKey, QFileInfo(absolute).absolutePath());
}

QString RecentFiles::lastFolder() const {
    return QSettings().value(kFolderKey).toString();
}
