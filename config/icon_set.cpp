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
    std::copy(picture.bgr.begin(), picture.bgr.end(), bitmap.pixels.begin());
    return bitmap;
}

// The blank picture, then the JPEG resources first .. first + 63.
std::shared_ptr<const IconList> LoadBuiltInList(const ResourceLookup& lookup, int first) {
    auto list = std::make_shared<IconList>();
    list->reserve(kBuiltInIconCount + 1);
    list->push_back(
        ToIconBitmap(DecodePng(RequireResource(lookup, "ResBlankIcon")), "ResBlankIcon"));
    for (int k = first; k < first + kBuiltInIconCount; ++k) {
        const std::string name = "JpgImage_" + std::to_string(k);
        list->push_back(ToIconBitmap(DecodeJpeg(RequireResource(lookup, name)), name));
    }
    return list;
}

struct BuiltInLists {
    std::shared_ptr<const IconList> on;
    std::shared_ptr<const IconList> off;
};

BuiltInLists LoadBuiltIns(const ResourceLookup& lookup) {
    BuiltInLists lists;
    lists.off = LoadBuiltInList(lookup, 1);
    lists.on = LoadBuiltInList(lookup, kBuiltInIconCount + 1);
    return lists;
}

const BuiltInLists& EmbeddedBuiltIns() {
    // A failure propagates and leaves the cache unset, so the next construction tries again.
    static const BuiltInLists lists = LoadBuiltIns(FindEmbeddedResource);
    return lists;
}

bool SameList(const std::shared_ptr<const IconList>& a, const std::shared_ptr<const IconList>& b) {
    return a == b || *a == *b;
}

}  // namespace

IconSet::IconSet()
    : builtInOn(EmbeddedBuiltIns().on),
      builtInOff(EmbeddedBuiltIns().off),
      customOn(std::make_shared<IconList>()),
      customOff(std::make_shared<IconList>()) {}

IconSet::IconSet(const ResourceLookup& lookup)
    : customOn(std::make_shared<IconList>()), customOff(std::make_shared<IconList>()) {
    BuiltInLists lists = LoadBuiltIns(lookup);
    builtInOn = std::move(lists.on);
    builtInOff = std::move(lists.off);
}

const IconBitmap* IconSet::Picture(int number, bool on) const {
    if (number < 0) return nullptr;
    if (number > kBuiltInIconCount) {
        const std::size_t slot = static_cast<std::size_t>(number - kFirstCustomIcon);
        const IconList& list = on ? *customOn : *customOff;
        return slot < list.size() ? &list[slot] : nullptr;
    }
    return &(on ? *builtInOn : *builtInOff)[number];
}

bool IconSet::DrawIcon(IconBitmap& canvas, int number, bool on) const {
    const IconBitmap* picture = Picture(number, on);
    if (picture) canvas = *picture;
    return picture != nullptr;
}

int IconSet::IconCount() const {
    return kBuiltInIconCount + CustomCount();
}

bool IconSet::operator==(const IconSet& other) const {
    return SameList(builtInOn, other.builtInOn) && SameList(builtInOff, other.builtInOff) &&
           *customOn == *other.customOn && *customOff == *other.customOff;
}

}  // namespace vnk
