#pragma once

#include <QString>

// The loads "Try it" runs each file with belong to this computer, not to the file: kept in the
// user's settings by the file's path. Empty when none are kept for `path`.
QString StoredTryItLoads(const QString& path);
void StoreTryItLoads(const QString& path, const QString& record);
