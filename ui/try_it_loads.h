#pragma once

#include <QString>

// Where the desktop keeps the loads "Try it" runs each file with: in the user's settings, under
// the key the session gives (the file's path). Empty when none are kept under `key`.
QString StoredTryItLoads(const QString& key);
void StoreTryItLoads(const QString& key, const QString& record);
