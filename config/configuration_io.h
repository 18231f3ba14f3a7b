#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "file_result.h"
#include "safe_file_writer.h"
#include "system_configuration.h"

namespace vnk {

// Writes the configuration to `path`. What was there before is replaced only by a complete new
// file: the bytes go to a temporary file beside it, which is flushed and renamed over it.
// The seams are for tests that make the disk fail.
FileResult SaveToFile(const SystemConfiguration& configuration, const std::filesystem::path& path,
                      const WriterSeams& seams = {});

// Reads `path`; only a valid file replaces the configuration's contents.
FileResult LoadFromFile(SystemConfiguration& configuration, const std::filesystem::path& path);

// The checks and decoding of LoadFromFile on bytes already in memory.
FileResult ReadConfiguration(SystemConfiguration& configuration,
                             std::span<const std::uint8_t> bytes);

}  // namespace vnk
