/*
 * Supplies the pictures behind icon numbers, from two built-in lists that decode on demand and two
 * custom lists held in memory. A read goes from DrawIcon through Picture to
 * BuiltInPictures::operator[], which finds the resource, decodes it, checks its size and keeps the
 * result for later reads. Default-made sets share one process-wide pair of built-in lists but
 * start with custom lists of their own. Copies share the custom lists too, so a change written
 * through one copy shows in the others.
 */
#include "icon_set.h"

#include <string>
#include <utility>

#include "embedded_resources.h"
#include "picture_decoder.h"

namespace vnk {

namespace {

std::span<const std::uint8_t> RequireResource(const ResourceLookup& lookup,
                                              const std::string& name) {
    auto data = lookup(name);
    if (!data) throw MissingResourceError("resource not found: " + name);
    return *data;
}

IconBitmap ToIconBitmap(const DecodedPicture& picture, const std::string& name) {
    if (picture.width != IconBitmap::kSize || picture.height != IconBitmap::kSize)
        throw PictureDecodeError("resource " + name + " is not 75 x 75");
    IconBitmap bitmap;
    // The copy takes its length from `bgr`, so the size check must come first.
    std::copy(picture.bgr.begin(), picture.bgr.end(), bitmap.pixels.begin());
    return bitmap;
}

struct BuiltInLists {
    std::shared_ptr<const BuiltInPictures> on;
    std::shared_ptr<const BuiltInPictures> off;
};

// Decodes nothing yet. Icon 64 is "JpgImage_128" in the on list (65 + 64 - 1) and "JpgImage_64" in
// the off list.
BuiltInLists MakeBuiltIns(const ResourceLookup& lookup) {
    return {std::make_shared<const BuiltInPictures>(lookup, kBuiltInIconCount + 1),
            std::make_shared<const BuiltInPictures>(lookup, 1)};
}

const BuiltInLists& EmbeddedBuiltIns() {
    static const BuiltInLists lists = MakeBuiltIns(FindEmbeddedResource);
    return lists;
}

// The pointer test comes first because comparing contents decodes pictures in both lists.
bool SameList(const std::shared_ptr<const BuiltInPictures>& a,
              const std::shared_ptr<const BuiltInPictures>& b) {
    return a == b || *a == *b;
}

}  // namespace

BuiltInPictures::BuiltInPictures(ResourceLookup lookup, int firstJpeg)
    : lookup_(std::move(lookup)), firstJpeg_(firstJpeg) {}

const IconBitmap& BuiltInPictures::operator[](std::size_t index) const {
    // The acquire load pairs with the release store below, so a non-null pointer leads to a fully
    // built picture without taking the lock.
    if (const IconBitmap* ready = ready_[index].load(std::memory_order_acquire)) return *ready;
    const std::lock_guard lock(mutex_);
    // Another thread may have decoded this picture while the lock was awaited.
    if (!pictures_[index]) {
        // A failure throws before anything is kept, so the next read tries again.
        if (index == 0) {
            pictures_[0] = std::make_unique<const IconBitmap>(
                ToIconBitmap(DecodePng(RequireResource(lookup_, "ResBlankIcon")), "ResBlankIcon"));
        } else {
            const std::string name =
                "JpgImage_" + std::to_string(firstJpeg_ + static_cast<int>(index) - 1);
            pictures_[index] = std::make_unique<const IconBitmap>(
                ToIconBitmap(DecodeJpeg(RequireResource(lookup_, name)), name));
        }
        ready_[index].store(pictures_[index].get(), std::memory_order_release);
        ++decoded_;
    }
    return *pictures_[index];
}

void BuiltInPictures::DecodeAll() const {
    for (std::size_t k = 0; k < size(); ++k)
        (*this)[k];
}

bool BuiltInPictures::operator==(const BuiltInPictures& other) const {
    for (std::size_t k = 0; k < size(); ++k)
        if ((*this)[k] != other[k]) return false;
    return true;
}

IconSet::IconSet()
    : builtInOn(EmbeddedBuiltIns().on),
      builtInOff(EmbeddedBuiltIns().off),
      customOn(std::make_shared<IconList>()),
      customOff(std::make_shared<IconList>()) {}

IconSet::IconSet(const ResourceLookup& lookup)
    : customOn(std::make_shared<IconList>()), customOff(std::make_shared<IconList>()) {
    BuiltInLists lists = MakeBuiltIns(lookup);
    lists.off->DecodeAll();
    lists.on->DecodeAll();
    builtInOn = std::move(lists.on);
    builtInOff = std::move(lists.off);
}

const IconBitmap* IconSet::Picture(int number, bool on) const {
    if (number < 0) return nullptr;
    if (number > kBuiltInIconCount) {
        // Number 65 is slot 0. With one custom icon, 66 gives slot 1, which is past the end and
        // yields null.
        const std::size_t slot = static_cast<std::size_t>(number - kFirstCustomIcon);
        const IconList& list = on ? *customOn : *customOff;
        return slot < list.size() ? &list[slot] : nullptr;
    }
    return &(on ? *builtInOn : *builtInOff)[number];
}

// A built-in picture that cannot be decoded throws out of Picture; false is only for numbers
// without a picture.
bool IconSet::DrawIcon(IconBitmap& canvas, int number, bool on) const {
    const IconBitmap* picture = Picture(number, on);
    if (picture) canvas = *picture;
    return picture != nullptr;
}

int IconSet::IconCount() const {
    return kBuiltInIconCount + CustomCount();
}

// Built-in lists that are not shared get decoded for this, so the comparison can throw.
bool IconSet::operator==(const IconSet& other) const {
    return SameList(builtInOn, other.builtInOn) && SameList(builtInOff, other.builtInOff) &&
           *customOn == *other.customOn && *customOff == *other.customOff;
}

}  // namespace vnk
