#pragma once

// Copies between the script's arrays and the core's: one copy each way, never a view into the
// module's memory that the script could keep (it breaks when the memory grows).
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "icon_bitmap.h"

namespace vnk::web {

// A script's Uint8Array copied into the core, into memory not cleared first: the copy writes
// every byte, and clearing a large file's worth of fresh memory doubled the cost of touching it.
struct ScriptBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    operator std::span<const std::uint8_t>() const { return {data.get(), size}; }
};
ScriptBytes BytesFrom(const emscripten::val& array);
emscripten::val BytesTo(std::span<const std::uint8_t> bytes);
// A 75 x 75 picture as RGBA for a canvas, rows from the top.
emscripten::val Rgba(const IconBitmap& icon);

}  // namespace vnk::web
