#include "script_values.h"

namespace vnk::web {

using emscripten::val;

ScriptBytes BytesFrom(const val& array) {
    ScriptBytes bytes;
    bytes.size = array["length"].as<std::size_t>();
    bytes.data.reset(new std::uint8_t[bytes.size]);
    val(emscripten::typed_memory_view(bytes.size, bytes.data.get())).call<void>("set", array);
    return bytes;
}

val BytesTo(std::span<const std::uint8_t> bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), bytes.data()))
        .call<val>("slice");
}

val Rgba(const IconBitmap& icon) {
    std::vector<std::uint8_t> rgba(4 * IconBitmap::kSize * IconBitmap::kSize);
    for (std::size_t i = 0, j = 0; i < IconBitmap::kBytes; i += 3, j += 4) {
        rgba[j] = icon.pixels[i + 2];
        rgba[j + 1] = icon.pixels[i + 1];
        rgba[j + 2] = icon.pixels[i];
        rgba[j + 3] = 255;
    }
    return BytesTo(rgba);
}

}  // namespace vnk::web
