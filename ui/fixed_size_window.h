#pragma once

#include <QSize>

class QWidget;

// Keeps the top-level `window` at `size`: no maximize button, and the size hints (minimum equal
// to maximum) by which window managers and compositors know it cannot be resized or maximized.
//
// On Wayland that is not all: Qt draws its own title bar where the compositor draws none (as
// Weston), and that title bar offers maximize whatever the hints say. A compositor that grants it
// expects the window to take the size it configures, and ends the program with a protocol error
// when the window keeps its fixed size. There the window lets go of its size while a maximize or
// full screen is under way, takes the size it is given, asks to be normal again at once and then
// takes its fixed size back, so the program and its unsaved changes outlive the click.
void KeepWindowAtFixedSize(QWidget* window, QSize size);

// Qt's Wayland platform counts a window whose compositor answers a frame late (after 100 ms) as
// hidden, and a window that is hidden when it takes the size the compositor configures does not
// tell the compositor its new geometry: a maximize granted then ends the program with a protocol
// error. A compositor on a busy machine is often that late, so only a window left unanswered for
// a minute counts as hidden (unless the environment says otherwise). Called before the
// application object is made, while the process has one thread.
void CountLateFramesAsShown();
