/*
 * Finds a picture built into the binary by walking the generated table from the start and
 * comparing names; the first match wins. The span returned points at the table's own data, so
 * nothing is copied.
 */
#include "embedded_resources.h"

#include <cctype>
#include <cstddef>

namespace vnk {

// Generated at build time from the files in resources/icons.
struct EmbeddedResource {
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
};
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is only defined for unsigned char values and EOF, so a negative char must be
        // cast first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::span<const std::uint8_t>> FindEmbeddedResource(std::string_view name) {
    for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& r = kEmbeddedResources[i];
        if (EqualsIgnoringCase(r.name, name)) return std::span<const std::uint8_t>(r.data, r.size);
    }
    return std::nullopt;
}

}  // namespace vnk
