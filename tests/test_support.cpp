/*
 * Gives the tests temporary folders, whole-file reads and writes, icons to fill configurations
 * with, and tools for altering saved bytes. After a change inside a frame, checksums have to be
 * repaired from the inside out: FixFrameCrc for the frame, then FixTrailer, whose CRC covers all
 * the bytes before it. The two icon makers depend only on their seed, so a test can build the same
 * picture twice.
 */
#include "test_support.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "crc32.h"

namespace vnk::testing {

TempDir::TempDir() {
    // mkdtemp replaces the X's in place, so it needs a writable string, and path_ takes the
    // changed one.
    std::string pattern = (std::filesystem::temp_directory_path() / "vnk-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have made the folder read-only, which would stop remove_all. Passing `ec` keeps
    // file errors from being thrown out of a destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // directory_iterator gives no fixed order, so the names are sorted to make them comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

IconBitmap DrawnIcon(int seed) {
    IconBitmap icon;
    const int cx = 20 + seed % 35;
    const int cy = 20 + (seed * 7) % 35;
    const int radius = 8 + seed % 12;
    for (int y = 0; y < IconBitmap::kSize; ++y) {
        std::uint8_t* row = icon.Row(y);
        for (int x = 0; x < IconBitmap::kSize; ++x) {
            const int dx = x - cx, dy = y - cy;
            const bool inside = dx * dx + dy * dy <= radius * radius;
            const bool frame = x < 2 || y < 2 || x > 72 || y > 72;
            row[3 * x + 0] = inside ? static_cast<std::uint8_t>(40 + seed) : 0;
            row[3 * x + 1] = inside ? 200 : 10;
            row[3 * x + 2] = frame ? 220 : (inside ? static_cast<std::uint8_t>(seed * 3) : 0);
        }
    }
    return icon;
}

IconBitmap NoiseIcon(int seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    IconBitmap icon;
    for (auto& byte : icon.pixels)
        byte = static_cast<std::uint8_t>(random());
    return icon;
}

void AddCustomIcon(SystemConfiguration& configuration, const IconBitmap& on,
                   const IconBitmap& off) {
    // Both lists grow together, so an icon's on and off pictures share an index. Configurations
    // that share these lists see the new icon too.
    configuration.buttonPadSettings.icons.customOn->push_back(on);
    configuration.buttonPadSettings.icons.customOff->push_back(off);
}

std::uint32_t GetU32(const Bytes& bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
           std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
}

void SetU32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void FixFrameCrc(Bytes& bytes, std::size_t offset) {
    // The length counts the whole frame, whose last 4 bytes are the CRC, so the CRC covers length
    // - 4 bytes.
    const std::uint32_t length = GetU32(bytes, offset + 4);
    SetU32(bytes, offset + length - 4, ComputeCrc32(bytes.data() + offset, length - 4, 0));
}

void FixTrailer(Bytes& bytes) {
    const std::size_t size = bytes.size();
    // Written before the CRC, which covers these 4 bytes too.
    SetU32(bytes, size - 8, static_cast<std::uint32_t>(size));
    SetU32(bytes, size - 4, ComputeCrc32(bytes.data(), static_cast<std::uint32_t>(size - 4), 0));
}

}  // namespace vnk::testing
