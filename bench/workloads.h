#pragma once

#include <cstdint>
#include <vector>

#include "icon_bitmap.h"
#include "system_configuration.h"

namespace vnk::workload {

inline constexpr int kCustomIconCount = 60;

struct IconPairs {
    IconList off;
    IconList on;
};

// The most custom icons a file holds, like a user's: two in three are built-in pictures, the rest
// nearest-pixel crops of a synthetic photo at several scales. Always the same pixels.
IconPairs RealisticCustomIcons();

// The icon pixel block of a file: all off pictures, then all on pictures.
std::vector<std::uint8_t> IconPixelBlock(const IconPairs& icons);

// The default configuration with these custom icons, the first page's buttons showing some.
SystemConfiguration ConfigurationWithIcons(const IconPairs& icons);

}  // namespace vnk::workload
