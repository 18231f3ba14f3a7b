#include "bounded_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vnk::tool {

namespace {

std::string Limit(std::size_t limit) {
    return limit % (1 << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                  : std::to_string(limit) + " bytes";
}

// Reads until the end of the input or until more than `limit` bytes have come.
std::string ReadUpTo(int fd, std::size_t limit, std::size_t expected, std::string& text) {
    constexpr std::size_t kChunk = 64 << 10;
    text.clear();
    text.reserve(std::min(expected, limit) + 1);
    std::size_t done = 0;
    for (;;) {
        // One byte past the limit tells a file of exactly `limit` bytes from a larger one.
        const std::size_t room = std::min(kChunk, limit + 1 - done);
        text.resize(done + room);
        const ssize_t n = ::read(fd, text.data() + done, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::string("cannot read: ") + std::strerror(errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done > limit) return "too large for a configuration (more than " + Limit(limit) + ")";
    }
    text.resize(done);
    return {};
}

}  // namespace

std::string ReadBoundedInput(const std::string& file, std::size_t limit, std::string& text) {
    if (file == "-") return ReadUpTo(STDIN_FILENO, limit, 0, text);

    // Non-blocking so that a pipe without a writer is refused instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::string("cannot open: ") + std::strerror(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info;
    if (::fstat(fd, &info) != 0) return std::string("cannot read: ") + std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "not a regular file (give - to read standard input)";
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size > limit)
        return "too large for a configuration (" + std::to_string(size) + " bytes, at most " +
               Limit(limit) + ")";
    // The size is only a hint: the file may grow while it is read.
    return ReadUpTo(fd, limit, size, text);
}

}  // namespace vnk::tool
