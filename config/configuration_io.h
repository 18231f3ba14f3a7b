#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "file_result.h"
#include "safe_file_writer.h"
#include "system_configuration.h"

namespace vnk {

// Far more than any configuration holds (60 icon pairs pack into at most about 2 MB); a larger
// file is refused from its size, before memory is taken for it.
inline constexpr std::size_t kMaxConfigurationFileBytes = 64u << 20;
// Why a file of `size` bytes is refused from its size alone.
std::string TooLargeReason(std::uint64_t size);

// Writes the configuration to `path`. What was there before is replaced only by a complete new
// file: the bytes go to a temporary file beside it, which is flushed and renamed over it.
// The seams are for tests that make the disk fail.
FileResult SaveToFile(const SystemConfiguration& configuration, const std::filesystem::path& path,
                      const WriterSeams& seams = {});

// The bytes SaveToFile writes for the configuration: code 0, or 3 and why it cannot be saved.
// Settings are stored as they are (each as its low byte); only icons are refused that the reader
// could never accept: a number naming no icon, or more than 60 custom icons, or pictures that do
// not pack into their own size.
FileResult AssembleConfiguration(const SystemConfiguration& configuration,
                                 std::vector<std::uint8_t>& bytes);

// Points where tests make a load meet a failing disk or a file that changes while it is read.
struct ReaderSeams {
    // Stands in for read(2) on the opened file.
    std::function<ssize_t(int fd, void* data, std::size_t size)> read;
};

// Reads `path`; only a valid file replaces the configuration's contents, and only one that can
// also be saved again.
FileResult LoadFromFile(SystemConfiguration& configuration, const std::filesystem::path& path,
                        const ReaderSeams& seams = {});

// The checks and decoding of LoadFromFile on bytes already in memory.
FileResult ReadConfiguration(SystemConfiguration& configuration,
                             std::span<const std::uint8_t> bytes);

}  // namespace vnk
