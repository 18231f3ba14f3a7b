#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "icon_bitmap.h"
#include "system_configuration.h"

namespace vnk::testing {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

Bytes ReadBytes(const std::filesystem::path& path);
// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// An icon picture that packs well, like a drawn symbol: flat areas and a few edges. `seed`
// makes each one different.
IconBitmap DrawnIcon(int seed);
// Pixels with no repetition at all; they never pack into their own size.
IconBitmap NoiseIcon(int seed);

// Appends a custom icon pair to the configuration.
void AddCustomIcon(SystemConfiguration& configuration, const IconBitmap& on, const IconBitmap& off);

// Little-endian helpers for building and patching file images.
std::uint32_t GetU32(const Bytes& bytes, std::size_t offset);
void SetU32(Bytes& bytes, std::size_t offset, std::uint32_t value);
// Recomputes the CRC of the frame at `offset` and the file's length field and CRC.
void FixFrameCrc(Bytes& bytes, std::size_t offset);
void FixTrailer(Bytes& bytes);

}  // namespace vnk::testing
