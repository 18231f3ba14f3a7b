#pragma once

// The "Custom Icons" page's pictures across the boundary: the picture the browser decoded, handed
// to the session's icon editor, and the pictures of the editor and the collection as RGBA.
#include <emscripten/val.h>

#include "crossing_wire.h"
#include "editing_session.h"

namespace vnk::web {

// RGBA bytes as a canvas gives them, rows from the top. False, and the picture kept, for a
// picture without pixels, above the editor's size limit or whose bytes do not match its size.
bool SetPictureFromRgba(editor::EditingSession& session, const Pixels& rgba, int width, int height);

// The size the browser decodes a picture at, from its header's width and height and, for a JPEG,
// the contents of its APP1 marker (`app1`, empty for none): turned upright by the EXIF orientation
// as the browser turns it, then brought to what the crop can use. {width, height}.
Object<PictureSize> UsablePictureSize(int width, int height, const Bytes& app1);

// The icon editor's on or off image, 75 x 75 RGBA.
Bytes EditorImage(const editor::EditingSession& session, bool on);

// Custom icon `slot`'s on or off picture as RGBA; null for no such slot.
OrNull<Bytes> CustomIconImage(const editor::EditingSession& session, int slot, bool on);

}  // namespace vnk::web
