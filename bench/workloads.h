#pragma once

#include <cstdint>
#include <string>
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

// The simulator's hour: two modules, five pages, every output "Latched - Flashing", each key
// driving four outputs, at the lowest current limit so that loads are shed and come back.
SystemConfiguration SimulationConfiguration();
// One simulated hour of vnk simulate's script on it: a press every second (released 200 ms
// later), the page turned every twelve presses, the ignition off and on every ten minutes, and
// a report every minute.
std::string SimulationHourScript();

}  // namespace vnk::workload
