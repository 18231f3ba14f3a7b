#pragma once

// Registers the window's pictures and style with Qt's resource system. The editor's code lives in
// a static library, whose resources are not registered by themselves; calling this again is fine.
void LoadWindowResources();

class QLabel;
class QPixmap;
class QString;
// The window picture at `path` (":/ui/NAME.png") for a screen of device pixel ratio `dpr`: the
// picture itself at 1, its twice-as-large twin NAME@2x.png above 1 (scaled smoothly to the ratio
// when that is not 2), so pictures are as sharp as the text beside them. The 1x picture where
// there is no twin.
QPixmap WindowPicture(const QString& path, double dpr);

// Gives `label` the window picture at `path` when the label is first shown, so the large
// pictures of pages not on screen are not decoded before the window shows; in the pixel ratio of
// the label's screen then, and again whenever the window moves to a screen of another ratio.
void SetPictureWhenShown(QLabel* label, const QString& path);

// Call in main() before the application is made. Keeps the heap, pictures included, in 2 MiB
// pages where the system offers them: the window's start allocates some 15 MB of pictures and
// widgets, and the first touch of every 4 KiB page is a page fault, which on a virtual machine
// costs tens of microseconds. Memory the program frees is kept for its next use instead of being
// given back.
void UseLargePagesForTheHeap();
