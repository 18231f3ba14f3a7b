#pragma once

// Copies between the script's arrays and the core's: one copy each way, never a view into the
// module's memory that the script could keep (it breaks when the memory grows).
#include <emscripten/val.h>

#include <cstdint>
#include <span>
#include <vector>

#include "icon_bitmap.h"

namespace vnk::web {

std::vector<std::uint8_t> BytesFrom(const emscripten::val& array);
emscripten::val BytesTo(std::span<const std::uint8_t> bytes);
// A 75 x 75 picture as RGBA for a canvas, rows from the top.
emscripten::val Rgba(const IconBitmap& icon);

}  // namespace vnk::web
