#include "large_buffer.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <utility>

namespace vnk {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t MappedBytes(std::size_t bytes) {
    return (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

// The last few buffers freed, kept for the next ones of their sizes: a program that loads or
// saves again (the editor, a batch of files) then touches no fresh pages at all. What is kept is
// bounded by kSpareBytes.
class Spares {
  public:
    void* Take(std::size_t length) {
        const std::lock_guard lock(mutex_);
        for (Spare& spare : spares_) {
            if (spare.data != nullptr && spare.length == length) {
                kept_ -= length;
                return std::exchange(spare.data, nullptr);
            }
        }
        return nullptr;
    }

    bool Keep(void* data, std::size_t length) {
        const std::lock_guard lock(mutex_);
        if (kept_ + length > kSpareBytes) return false;
        for (Spare& spare : spares_) {
            if (spare.data == nullptr) {
                spare = {data, length};
                kept_ += length;
                return true;
            }
        }
        return false;
    }

  private:
    static constexpr std::size_t kSpareBytes = std::size_t(16) << 20;
    struct Spare {
        void* data = nullptr;
        std::size_t length = 0;
    };
    std::mutex mutex_;
    std::array<Spare, 4> spares_{};
    std::size_t kept_ = 0;
};

Spares& TheSpares() {
    // Never destroyed: buffers may be freed by destructors of other static objects.
    static Spares* spares = new Spares;
    return *spares;
}

}  // namespace

// WebAssembly's memory is one linear block: nothing there can be mapped on its own or backed by
// large pages, and the runtime's mmap would clear every byte of a fresh mapping (and the 2 MiB
// around it) before handing it out. The heap serves every size.
#ifdef __EMSCRIPTEN__
constexpr bool kMapLargeBuffers = false;
#else
constexpr bool kMapLargeBuffers = true;
#endif

void* AllocateLargeBuffer(std::size_t bytes) {
    if (!kMapLargeBuffers || bytes < kLargeBufferBytes) return ::operator new(bytes);
    const std::size_t length = MappedBytes(bytes);
    if (length < bytes) throw std::bad_alloc();
    if (void* spare = TheSpares().Take(length)) return spare;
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
    if (!kMapLargeBuffers || bytes < kLargeBufferBytes) {
        ::operator delete(data);
        return;
    }
    const std::size_t length = MappedBytes(bytes);
    if (!TheSpares().Keep(data, length)) ::munmap(data, length);
}

}  // namespace vnk
