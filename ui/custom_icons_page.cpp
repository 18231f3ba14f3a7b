// The "Custom Icons" tab: the icon editor and the custom icon collection.
#include "tform1.h"

// The collection's panel is not on the tab yet; the refresh after New and Load already calls
// this where it will run.
void TForm1::RebuildCustomIconPanel() {
    customIconTiles.clear();
}
