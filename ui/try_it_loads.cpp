#include "try_it_loads.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {

// A path as one key: its slashes would otherwise make groups of the settings.
QString Key(const QString& path) {
    return QStringLiteral("TryItLoads/") +
           QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath()));
}

}  // namespace

QString StoredTryItLoads(const QString& path) {
    if (path.isEmpty()) return {};
    return QSettings().value(Key(path)).toString();
}

void StoreTryItLoads(const QString& path, const QString& record) {
    if (path.isEmpty()) return;
    QSettings().setValue(Key(path), record);
}

bool MetricFirstPreferred() {
    return QSettings().value(QStringLiteral("Wiring/metricFirst"), false).toBool();
}

void PreferMetricFirst(bool metricFirst) {
    QSettings().setValue(QStringLiteral("Wiring/metricFirst"), metricFirst);
}
