#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace vnk {

// Memory for the few large buffers of a load or a save (a file's bytes, the icon pixel block,
// the icon lists). The first touch of each 4 KiB page of fresh memory is a page fault, and on a
// virtual machine one costs tens of microseconds: more than unpacking the page's bytes. From
// kLargeBufferBytes up, a buffer is mapped on its own, aligned to and rounded up to 2 MiB, and
// asked to be backed by 2 MiB pages, so a 2 MB buffer takes one fault instead of 500. Where the
// system offers no such pages it is ordinary memory. A few freed buffers are kept for reuse.
inline constexpr std::size_t kLargeBufferBytes = 512 * 1024;

// Throws std::bad_alloc when there is no memory.
void* AllocateLargeBuffer(std::size_t bytes);
// `bytes` as given to AllocateLargeBuffer.
void FreeLargeBuffer(void* data, std::size_t bytes) noexcept;

template <typename T>
struct LargeBufferAllocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    LargeBufferAllocator() = default;
    template <typename U>
    LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLargeBuffer(n * sizeof(T)));
    }
    void deallocate(T* data, std::size_t n) noexcept { FreeLargeBuffer(data, n * sizeof(T)); }
    // Elements made without a value are left as their type leaves them (bytes unset): a buffer
    // about to be filled is not written twice.
    template <typename U>
    void construct(U* at) noexcept(noexcept(::new (static_cast<void*>(at)) U)) {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const LargeBufferAllocator<U>&) const noexcept {
        return true;
    }
};

using LargeByteBuffer = std::vector<std::uint8_t, LargeBufferAllocator<std::uint8_t>>;

}  // namespace vnk
