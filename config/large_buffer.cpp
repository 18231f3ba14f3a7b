#include "large_buffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace vnk {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t MappedBytes(std::size_t bytes) {
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

}  // namespace

void* AllocateLargeBuffer(std::size_t bytes) {
    if (bytes < kLargeBufferBytes) return ::operator new(bytes);
    const std::size_t length = MappedBytes(bytes);
    if (length < bytes) throw std::bad_alloc();
    // A 2 MiB boundary lies within the first 2 MiB of a mapping that much longer; the rest is
    // given back.
    void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (aligned > start) ::munmap(mapped, aligned - start);
    const std::size_t tail = start + kHugePage - aligned;
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    void* data = reinterpret_cast<void*>(aligned);
    // Only advice: without 2 MiB pages the buffer is ordinary memory.
    ::madvise(data, length, MADV_HUGEPAGE);
    return data;
}

void FreeLargeBuffer(void* data, std::size_t bytes) noexcept {
    if (data == nullptr) return;
    if (bytes < kLargeBufferBytes) {
        ::operator delete(data, bytes);
        return;
    }
    ::munmap(data, MappedBytes(bytes));
}

}  // namespace vnk
