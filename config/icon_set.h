#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "icon_bitmap.h"

namespace vnk {

// Icon numbers as buttons store them.
inline constexpr int kBuiltInIconCount = 64;
inline constexpr int kMaxCustomIcons = 60;
inline constexpr int kFirstCustomIcon = kBuiltInIconCount + 1;  // 65: custom slot 0

struct MissingResourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Finds a picture the program carries, by name; the embedded resources unless a test says
// otherwise.
using ResourceLookup =
    std::function<std::optional<std::span<const std::uint8_t>>(std::string_view name)>;

// The icons one configuration can use. Copying an IconSet shares its four lists.
class IconSet {
  public:
    // The built-in pictures come from the program's own resources. They never change, so they are
    // decoded once per process and shared by every set.
    IconSet();
    // Builds the built-in lists afresh from `lookup`, without the shared cache.
    explicit IconSet(const ResourceLookup& lookup);

    // Index 0 is the blank picture, index k built-in icon k.
    std::shared_ptr<const IconList> builtInOn;
    std::shared_ptr<const IconList> builtInOff;
    // Entry k is the custom icon at slot k; both lists always have the same length.
    std::shared_ptr<IconList> customOn;
    std::shared_ptr<IconList> customOff;

    // Copies the picture of icon `number` onto `canvas`; draws nothing (and returns false) for a
    // number that names no picture.
    bool DrawIcon(IconBitmap& canvas, int number, bool on) const;
    // The picture of icon `number`, or null when it names none.
    const IconBitmap* Picture(int number, bool on) const;

    // 64 plus the number of custom icons: the highest icon number in use.
    int IconCount() const;
    int CustomCount() const { return static_cast<int>(customOn->size()); }

    // Equal pictures in all four lists.
    bool operator==(const IconSet& other) const;
};

}  // namespace vnk
