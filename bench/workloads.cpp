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

SystemConfiguration SimulationConfiguration() {
    SystemConfiguration configuration;
    configuration.systemSettings.twoModules = 1;
    for (OutputSettings& output : configuration.systemSettings.outputs)
        output.function = 1;
    configuration.buttonPadSettings.pageCount = kPageCount;
    for (int page = 0; page < kPageCount; ++page) {
        for (int key = 0; key < kButtonsPerPage; ++key) {
            PadButton& button = configuration.buttonPadSettings.buttonPages[page][key];
            button.icon = 1 + (page * kButtonsPerPage + key) % 64;
            button.drivesOutput = {};
            for (int k = 0; k < 4; ++k)
                button.drivesOutput[(page * 5 + key * 7 + k * 6) % kOutputCount] = 1;
        }
    }
    return configuration;
}

std::string SimulationHourScript() {
    std::string script = "# one simulated hour, a press every second\n";
    for (int second = 0; second < 3600; ++second) {
        const std::string at = std::to_string(second * 1000);
        const std::string key = std::to_string(second % kButtonsPerPage + 1);
        if (second % 600 == 300) script += at + " ignition off\n";
        if (second % 600 == 301) script += at + " ignition on\n";
        script += at + " press " + key + "\n";
        script += std::to_string(second * 1000 + 200) + " release " + key + "\n";
        if (second % kButtonsPerPage == kButtonsPerPage - 1)
            script += std::to_string(second * 1000 + 500) + " page up\n";
        if (second % 60 == 59) script += std::to_string(second * 1000 + 900) + " report\n";
    }
    return script;
}

}  // namespace vnk::workload
