// The "Custom Icons" page's part of the core: the picture being cropped, the render of its
// selection into the on and off images (config/icon_crop, the desktop's own), and the rules of the
// custom icon collection (config/custom_icon_collection).
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "custom_icon_collection.h"
#include "editor_texts.h"
#include "icon_crop.h"
#include "web_configuration.h"

using emscripten::val;

namespace {

constexpr int kPreviewSide = 163;
// The largest picture either editor takes.
constexpr long long kMaxPixels = 100LL * 1000 * 1000;
constexpr std::size_t kRgbaBytes = 4 * vnk::IconBitmap::kSize * vnk::IconBitmap::kSize;

val Rgba(const vnk::IconBitmap& icon) {
    std::vector<std::uint8_t> rgba(kRgbaBytes);
    for (std::size_t i = 0, j = 0; i < vnk::IconBitmap::kBytes; i += 3, j += 4) {
        rgba[j] = icon.pixels[i + 2];
        rgba[j + 1] = icon.pixels[i + 1];
        rgba[j + 2] = icon.pixels[i];
        rgba[j + 3] = 255;
    }
    return BytesTo(rgba);
}

// The icon of three bytes a pixel that `bytes` holds, or false when it is not one.
bool IconFrom(const val& bytes, vnk::IconBitmap& icon) {
    if (!bytes.instanceof
        (val::global("Uint8Array")) || bytes["length"].as<std::size_t>() != vnk::IconBitmap::kBytes)
        return false;
    val(emscripten::typed_memory_view(icon.pixels.size(), icon.pixels.data()))
        .call<void>("set", bytes);
    return true;
}

const vnk::IconBitmap* CustomPicture(const Configuration& configuration, int slot, bool on) {
    const vnk::IconSet& icons = configuration.model().buttonPadSettings.icons;
    if (slot < 0 || slot >= icons.CustomCount()) return nullptr;
    return &(*(on ? icons.customOn : icons.customOff))[slot];
}

}  // namespace

// The custom icon editor: the picture handed over once, kept as the desktop keeps it (24-bit BGR),
// and the two 75 x 75 images its renders make.
class IconEditor {
  public:
    IconEditor() {
        on_.pixels.fill(255);
        off_.pixels.fill(255);
    }

    // RGBA bytes as a canvas gives them, rows from the top. False, and the picture kept, for a
    // picture without pixels, above 100 megapixels or whose bytes do not match its size.
    bool setPicture(const val& rgba, int width, int height) {
        if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
            return false;
        const std::size_t pixels = static_cast<std::size_t>(width) * height;
        if (rgba["length"].as<std::size_t>() != 4 * pixels) return false;
        vnk::DecodedPicture picture{width, height, {}};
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
        picture_ = std::move(picture);
        return true;
    }

    bool hasPicture() const { return picture_.width > 0; }

    // Renders the selection (centre and side in the preview's 163 units) into the images `target`
    // names: "both" makes the on image and its grey off image, "on" or "off" only that one.
    // Returns the selection on the preview, [left, top, right, bottom].
    val render(int centreX, int centreY, int selectionSize, const std::string& target) {
        if (!hasPicture()) return val::array();
        const vnk::CropGeometry geometry = vnk::ComputeCrop(
            centreX, centreY, selectionSize, kPreviewSide, picture_.width, picture_.height);
        const vnk::BgrPictureView view = vnk::ViewOf(picture_);
        if (target == "both") {
            if (vnk::RenderSelection(view, geometry, on_)) {
                off_ = on_;
                vnk::MakeOffImage(off_);
            }
            onReady_ = offReady_ = true;
        } else if (target == "on") {
            vnk::RenderSelection(view, geometry, on_);
            onReady_ = true;
        } else if (target == "off") {
            vnk::RenderSelection(view, geometry, off_);
            offReady_ = true;
        }
        val rectangle = val::array();
        for (int edge : {geometry.selectionLeft, geometry.selectionTop, geometry.selectionRight,
                         geometry.selectionBottom})
            rectangle.call<void>("push", edge);
        return rectangle;
    }

    // An image as RGBA for a canvas, 75 x 75.
    val image(bool on) const { return Rgba(on ? on_ : off_); }
    // Whether a render has made the image since the editor began.
    bool ready(bool on) const { return on ? onReady_ : offReady_; }

    // Appends the two images to the collection as a new custom icon (copies: later renders leave
    // it alone); false when the collection is full.
    bool addTo(Configuration& configuration) const {
        return vnk::AddCustomIcon(configuration.model().buttonPadSettings, on_, off_);
    }

  private:
    vnk::DecodedPicture picture_;
    vnk::IconBitmap on_;
    vnk::IconBitmap off_;
    bool onReady_ = false;
    bool offReady_ = false;
};

namespace {

// A custom icon's picture as RGBA for display; null for no such slot.
val CustomIconImage(const Configuration& configuration, int slot, bool on) {
    const vnk::IconBitmap* picture = CustomPicture(configuration, slot, on);
    return picture ? Rgba(*picture) : val::null();
}

// A custom icon's picture as the file holds it (three bytes a pixel, blue first), for undo.
val CustomIconBytes(const Configuration& configuration, int slot, bool on) {
    const vnk::IconBitmap* picture = CustomPicture(configuration, slot, on);
    return picture ? BytesTo(picture->pixels) : val::null();
}

// Puts back a custom icon that CustomIconBytes gave, no button renumbered.
bool InsertCustomIcon(Configuration& configuration, int slot, const val& on, const val& off) {
    vnk::IconBitmap onPicture, offPicture;
    return IconFrom(on, onPicture) && IconFrom(off, offPicture) &&
           vnk::InsertCustomIcon(configuration.model().buttonPadSettings, slot, onPicture,
                                 offPicture);
}

bool EraseCustomIcon(Configuration& configuration, int slot) {
    return vnk::EraseCustomIcon(configuration.model().buttonPadSettings, slot);
}

// Removes a custom icon and moves the buttons showing later icons down a number.
bool RemoveCustomIcon(Configuration& configuration, int slot) {
    return vnk::RemoveCustomIcon(configuration.model().buttonPadSettings, slot);
}

// Why the custom icon at `slot` cannot be removed, naming the first button showing it; '' when
// none does.
std::string IconInUseMessage(const Configuration& configuration, int slot) {
    const auto user = vnk::FirstButtonUsingIcon(configuration.model().buttonPadSettings.buttonPages,
                                                vnk::kFirstCustomIcon + slot);
    return user ? vnk::IconInUseMessage(user->page, user->button) : std::string();
}

val CustomIconTexts() {
    val texts = val::object();
    texts.set("limit", std::string(vnk::kCustomIconLimitMessage));
    texts.set("invalidPicture", std::string(vnk::kInvalidPictureMessage));
    texts.set("maxCustomIcons", vnk::kMaxCustomIcons);
    texts.set("firstCustomIcon", vnk::kFirstCustomIcon);
    texts.set("maxPixels", static_cast<double>(kMaxPixels));
    texts.set("previewSide", kPreviewSide);
    return texts;
}

}  // namespace

EMSCRIPTEN_BINDINGS(vnk_custom_icons) {
    emscripten::class_<IconEditor>("IconEditor")
        .constructor<>()
        .function("setPicture", &IconEditor::setPicture)
        .function("hasPicture", &IconEditor::hasPicture)
        .function("render", &IconEditor::render)
        .function("image", &IconEditor::image)
        .function("ready", &IconEditor::ready)
        .function("addTo", &IconEditor::addTo);
    emscripten::function("customIconImage", &CustomIconImage);
    emscripten::function("customIconBytes", &CustomIconBytes);
    emscripten::function("insertCustomIcon", &InsertCustomIcon);
    emscripten::function("eraseCustomIcon", &EraseCustomIcon);
    emscripten::function("removeCustomIcon", &RemoveCustomIcon);
    emscripten::function("iconInUseMessage", &IconInUseMessage);
    emscripten::function("customIconTexts", &CustomIconTexts);
}
