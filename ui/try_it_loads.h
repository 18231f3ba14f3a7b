#pragma once

#include <QString>

// What the desktop keeps in the user's settings: the loads "Try it" ran each file with before the
// wiring plan held them, under the file's path (read at open, no longer written; empty when none
// are kept), and which wire size the user leads with.
QString StoredTryItLoads(const QString& key);
void StoreTryItLoads(const QString& key, const QString& record);

// Whether the user leads with the metric wire size, as last chosen on this computer.
bool MetricFirstPreferred();
void PreferMetricFirst(bool metricFirst);
