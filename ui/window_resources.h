#pragma once

// Registers the window's pictures and style with Qt's resource system. The editor's code lives in
// a static library, whose resources are not registered by themselves; calling this again is fine.
void LoadWindowResources();
