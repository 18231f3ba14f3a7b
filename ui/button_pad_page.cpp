// The "15 Button Pad Controller" tab: the pad, its pages and the icon library.
#include "tform1.h"
#include "ui_frmMain.h"

void TForm1::ShowPageLabel() {
    ui->lblCurrentPage->setText(QStringLiteral("Page %1 of %2")
                                    .arg(currentPage + 1)
                                    .arg(configuration.buttonPadSettings.pageCount));
}

// The pad's faces, its output map and the icon library are not on the tab yet; the refreshes
// already call these at the points where they will run.
void TForm1::DrawPadButtons() {}

void TForm1::ShowButtonOutputMap() {}

void TForm1::RebuildLibraryPanel() {
    libraryTiles.clear();
}
