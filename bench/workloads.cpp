#include "workloads.h"

#include <random>

#include "icon_set.h"
#include "synthetic_photo.h"

namespace vnk::workload {

IconPairs RealisticCustomIcons() {
    const IconSet builtIn;
    const Picture photo = SyntheticPhoto(20240607, 480, 360);
    std::mt19937 random(61);
    // From 3x enlarged to 2x reduced.
    constexpr int kCropSizes[] = {25, 38, 50, 75, 110, 150};
    IconPairs icons;
    for (int i = 0; i < kCustomIconCount; ++i) {
        if (i % 3 == 2) {
            for (IconList* list : {&icons.off, &icons.on}) {
                const int size = kCropSizes[random() % std::size(kCropSizes)];
                const int x = static_cast<int>(random() % unsigned(photo.width - size));
                const int y = static_cast<int>(random() % unsigned(photo.height - size));
                list->push_back(NearestCrop(photo, x, y, size));
            }
        } else {
            // 37 is odd, so no built-in picture comes twice.
            const int k = 1 + (i * 37) % kBuiltInIconCount;
            icons.off.push_back((*builtIn.builtInOff)[k]);
            icons.on.push_back((*builtIn.builtInOn)[k]);
        }
    }
    return icons;
}

std::vector<std::uint8_t> IconPixelBlock(const IconPairs& icons) {
    std::vector<std::uint8_t> block;
    block.reserve((icons.off.size() + icons.on.size()) * IconBitmap::kBytes);
    for (const IconList* list : {&icons.off, &icons.on})
        for (const IconBitmap& icon : *list)
            block.insert(block.end(), icon.pixels.begin(), icon.pixels.end());
    return block;
}

SystemConfiguration ConfigurationWithIcons(const IconPairs& icons) {
    SystemConfiguration configuration;
    IconSet& set = configuration.buttonPadSettings.icons;
    *set.customOff = icons.off;
    *set.customOn = icons.on;
    for (int b = 0; b < kButtonsPerPage; ++b)
        configuration.buttonPadSettings.buttonPages[0][b].icon = kFirstCustomIcon + 5 * b;
    return configuration;
}

}  // namespace vnk::workload
