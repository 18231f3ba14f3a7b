#include "pdf_dates.h"

#include <QDate>

namespace vnk::sheet {

QByteArray FixPdfDates(const QByteArray& pdf, const QString& date) {
    const QDate day = QDate::fromString(date, Qt::ISODate);
    if (!day.isValid()) return pdf;
    const QByteArray key = "/CreationDate (";
    const qsizetype start = pdf.indexOf(key);
    if (start < 0) return pdf;
    const qsizetype from = start + key.size();
    const qsizetype end = pdf.indexOf(')', from);
    if (end < 0) return pdf;
    // The stamp is "D:YYYYMMDDHHMMSS" and then "Z" or a time zone "+HH'MM'". The replacement keeps
    // the form, so its length and with it every offset the file's index records stay the same.
    const QByteArray stamp = pdf.mid(from, end - from);
    QByteArray fixed = "D:" + day.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "000000";
    fixed += stamp.endsWith('Z') ? QByteArray("Z") : QByteArray("+00'00'");
    if (fixed.size() != stamp.size()) return pdf;
    QByteArray result = pdf;
    result.replace(from, fixed.size(), fixed);
    return result;
}

}  // namespace vnk::sheet
