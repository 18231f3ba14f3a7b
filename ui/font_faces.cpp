#include "font_faces.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

void RegisterFontFaces() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    const QString folder = QStringLiteral("/usr/share/wine/fonts/");
    for (const char* face : {"tahoma.ttf", "tahomabd.ttf"}) {
        const QString path = folder + QLatin1String(face);
        // Without the package the fallback face is used, wider but readable.
        if (QFileInfo::exists(path)) QFontDatabase::addApplicationFont(path);
    }
}
