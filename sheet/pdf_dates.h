#pragma once

#include <QByteArray>
#include <QString>

namespace vnk::sheet {

// Qt's PDF writer stamps the moment of writing into the document; the sheet carries its own date,
// so the same file and date give the same bytes. Returns `pdf` with every such stamp set to
// `date` (YYYY-MM-DD, midnight UTC) and its document identifier made from the content.
QByteArray FixPdfDates(const QByteArray& pdf, const QString& date);

}  // namespace vnk::sheet
