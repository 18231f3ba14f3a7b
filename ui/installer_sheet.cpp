// SHEET: the installer's sheet of the configuration, printed or saved as PDF or PNG. The same
// drawing as `vnk sheet`.
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "busy_cursor.h"
#include "configuration_document.h"
#include "dialogs.h"
#include "document_commands.h"
#include "sheet.h"
#include "sheet_content.h"
#include "tform1.h"

namespace {

vnk::sheet::SheetInfo SheetInfoFor(const ConfigurationDocument& document) {
    vnk::sheet::SheetInfo info;
    const QString path = document.filePath();
    info.fileName = path.isEmpty()
                        ? QString::fromUtf8(vnk::kNewSheetName.data(),
                                            static_cast<qsizetype>(vnk::kNewSheetName.size()))
                        : QFileInfo(path).fileName();
    info.date = QDate::currentDate().toString(Qt::ISODate);
    info.plan = document.session().plan();
    return info;
}

}  // namespace

void TForm1::ShowSheetMenu(const QPoint& globalPosition) {
    auto* menu = findChild<QMenu*>(QStringLiteral("pmSheet"));
    if (!menu) {
        menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("pmSheet"));
        connect(menu->addAction(QStringLiteral("Print…")), &QAction::triggered, commands_,
                &DocumentCommands::printSheet);
        connect(menu->addAction(QStringLiteral("Save as PDF…")), &QAction::triggered, this, [this] {
            commands_->saveSheet(QStringLiteral("PDF document (*.pdf)"), QStringLiteral("pdf"));
        });
        connect(menu->addAction(QStringLiteral("Save as PNG…")), &QAction::triggered, this, [this] {
            commands_->saveSheet(QStringLiteral("PNG image (*.png)"), QStringLiteral("png"));
        });
    }
    menu->popup(globalPosition);
}

void DocumentCommands::printSheet() {
    const vnk::SystemConfiguration& configuration = document_->configuration();
    const vnk::sheet::SheetInfo info = SheetInfoFor(*document_);
    dialogs_.print(vnk::sheet::SheetPageCount(configuration, info),
                   [&](QPainter& painter, const QRectF& page, int index) {
                       const BusyCursor busy;
                       vnk::sheet::RenderSheet(painter, page, configuration, info, index);
                   });
}

void DocumentCommands::saveSheet(const QString& filter, const QString& extension) {
    const QString path = document_->filePath();
    const QString suggested =
        path.isEmpty() ? QString()
                       : QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() +
                                                        QLatin1Char('.') + extension);
    std::optional<QString> chosen = dialogs_.saveSheet(filter, suggested);
    if (!chosen) return;
    if (QFileInfo(*chosen).suffix().toLower() != extension) *chosen += QLatin1Char('.') + extension;
    vnk::FileResult result;
    {
        const BusyCursor busy;
        result = vnk::sheet::WriteSheet(std::filesystem::path(chosen->toStdString()),
                                        document_->configuration(), SheetInfoFor(*document_));
    }
    if (!result.ok())
        dialogs_.inform(QStringLiteral("The sheet could not be saved"),
                        QString::fromStdString(result.reason));
}
