// What a Linux desktop expects of the window: a title naming the open file with the modified
// mark, keyboard shortcuts, files dropped on it, and the recent files on the LOAD button.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include "configuration_document.h"
#include "document_commands.h"
#include "editor_texts.h"
#include "recent_files.h"
#include "tform1.h"
#include "ui_frmMain.h"

namespace {

// The one local .vnk file being dragged, or nothing.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    const QString extension = QString::fromUtf8(vnk::kFileExtension.data(),
                                                static_cast<qsizetype>(vnk::kFileExtension.size()));
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : QString();
}

}  // namespace

void TForm1::ShowTitle() {
    // "[*]" is where Qt shows the modified mark, on a new document too.
    setWindowTitle(document().title());
    setWindowModified(document().isModified());
}

void TForm1::SetUpShortcuts() {
    const auto add = [this](const char* name, QList<QKeySequence> keys, auto slot) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    add("actNew", {QKeySequence(Qt::CTRL | Qt::Key_N)}, [this] { commands_->newDocument(); });
    add("actOpen", {QKeySequence(Qt::CTRL | Qt::Key_O)}, [this] { commands_->load(); });
    add("actSave", {QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] { commands_->save(); });
    add("actSaveAs", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        [this] { commands_->saveAs(); });
    add("actQuit", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { commands_->quit(); });
    add("actNextTab",
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        [this] { TurnTab(1); });
    add("actPreviousTab",
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        [this] { TurnTab(-1); });
}

void TForm1::TurnTab(int step) {
    QTabWidget* tabs = ui->PageControl1;
    const int count = tabs->count();
    int index = tabs->currentIndex();
    // Hidden tabs are passed over.
    for (int i = 0; i < count; ++i) {
        index = (index + step + count) % count;
        if (tabs->isTabVisible(index)) break;
    }
    tabs->setCurrentIndex(index);
}

void TForm1::ShowRecentFiles(const QPoint& globalPosition) {
    auto* menu = findChild<QMenu*>(QStringLiteral("pmRecentFiles"));
    if (!menu) {
        menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("pmRecentFiles"));
    }
    menu->clear();
    const QStringList files = RecentFiles().files();
    for (const QString& path : files) {
        QAction* entry = menu->addAction(QFileInfo(path).fileName());
        entry->setToolTip(path);
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { openFile(path); });
    }
    if (files.isEmpty()) menu->addAction(QStringLiteral("No recent files"))->setEnabled(false);
    menu->popup(globalPosition);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openFile(path);
}
