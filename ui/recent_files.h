#pragma once

#include <QString>
#include <QStringList>

// The files last opened or saved and the folder last used, kept with QSettings between runs.
class RecentFiles {
  public:
    static constexpr int kCount = 8;

    // Newest first.
    QStringList files() const;
    // Puts `path` first, drops its older entry and what falls beyond the eighth; its folder
    // becomes the last one used.
    void add(const QString& path);
    // Where the open and save dialogs start; empty before anything was opened or saved.
    QString lastFolder() const;
};
