#include "window_resources.h"

#include <QtGlobal>

void LoadWindowResources() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)loaded;
}
