#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

// One built-in list: index 0 is the blank picture, index k built-in icon k (off pictures from
// "JpgImage_1", on pictures from "JpgImage_65"). A picture is decoded the first time something
// reads it, and at most once; a check or a dump of a file never shows one, so it never pays for
// them. Safe to read from several threads.
class BuiltInPictures {
  public:
    BuiltInPictures(ResourceLookup lookup, int firstJpeg);
    BuiltInPictures(const BuiltInPictures&) = delete;
    BuiltInPictures& operator=(const BuiltInPictures&) = delete;

    static constexpr std::size_t kCount = kBuiltInIconCount + 1;
    static constexpr std::size_t size() { return kCount; }
    // Throws MissingResourceError or PictureDecodeError when the picture cannot be had; the next
    // read tries again.
    const IconBitmap& operator[](std::size_t index) const;
    // Decodes every picture now.
    void DecodeAll() const;
    // How many pictures have been decoded.
    int DecodedCount() const { return decoded_.load(); }

    bool operator==(const BuiltInPictures& other) const;

  private:
    ResourceLookup lookup_;
    int firstJpeg_;
    mutable std::mutex mutex_;  // held while a picture is decoded
    mutable std::array<std::unique_ptr<const IconBitmap>, kCount> pictures_;
    mutable std::array<std::atomic<const IconBitmap*>, kCount> ready_{};
    mutable std::atomic<int> decoded_{0};
};

// The icons one configuration can use. Copying an IconSet shares its four lists.
class IconSet {
  public:
    // The built-in pictures come from the program's own resources. They never change, so they are
    // shared by every set in the process, and each is decoded at most once.
    IconSet();
    // Builds the built-in lists afresh from `lookup`, without the shared ones, and decodes them
    // all at once (so a missing or broken picture fails the construction).
    explicit IconSet(const ResourceLookup& lookup);

    std::shared_ptr<const BuiltInPictures> builtInOn;
    std::shared_ptr<const BuiltInPictures> builtInOff;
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
