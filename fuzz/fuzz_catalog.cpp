#include <cstddef>
#include <cstdint>

#include "properties.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vnk::fuzz::Require(vnk::fuzz::CheckCatalog({data, size}));
    return 0;
}
