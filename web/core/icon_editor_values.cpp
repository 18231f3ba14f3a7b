#include "icon_editor_values.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "exif_orientation.h"
#include "picture_decoder.h"
#include "script_values.h"

namespace vnk::web {

using editor::EditingSession;
using editor::IconEditor;
using emscripten::val;

bool SetPictureFromRgba(EditingSession& session, const Pixels& canvas, int width, int height) {
    const val& rgba = canvas.value;
    if (width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > IconEditor::kMaxPixels)
        return false;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    if (rgba["length"].as<std::size_t>() != 4 * pixels) return false;
    DecodedPicture picture{width, height, {}};
    picture.bgr.resize(3 * pixels);
    // A few megabytes at a time: a large photograph is never in the module twice over.
    constexpr std::size_t kChunk = 1 << 20;
    std::vector<std::uint8_t> chunk(4 * std::min(kChunk, pixels));
    for (std::size_t first = 0; first < pixels; first += kChunk) {
        const std::size_t count = std::min(kChunk, pixels - first);
        val(emscripten::typed_memory_view(4 * count, chunk.data()))
            .call<void>("set", rgba.call<val>("subarray", 4 * first, 4 * (first + count)));
        std::uint8_t* target = picture.bgr.data() + 3 * first;
        for (std::size_t i = 0; i < count; ++i) {
            target[3 * i] = chunk[4 * i + 2];
            target[3 * i + 1] = chunk[4 * i + 1];
            target[3 * i + 2] = chunk[4 * i];
        }
    }
    return session.iconEditor().setPicture(std::move(picture));
}

Object<PictureSize> UsablePictureSize(int width, int height, const Bytes& app1) {
    const std::vector<std::uint8_t> bytes =
        emscripten::convertJSArrayToNumberVector<std::uint8_t>(app1.value);
    if (OrientationSwapsSides(ExifOrientation(bytes))) std::swap(width, height);
    const IconEditor::PictureSize usable = IconEditor::UsableSize(width, height);
    return ObjectOf(PictureSize{usable.width, usable.height});
}

Bytes EditorImage(const EditingSession& session, bool on) {
    return Bytes{Rgba(session.iconEditor().image(on))};
}

OrNull<Bytes> CustomIconImage(const EditingSession& session, int slot, bool on) {
    const IconSet& icons = session.configuration().buttonPadSettings.icons;
    if (slot < 0 || slot >= icons.CustomCount()) return Null<Bytes>();
    return OrNullOf(Bytes{Rgba((*(on ? icons.customOn : icons.customOff))[slot])});
}

}  // namespace vnk::web
