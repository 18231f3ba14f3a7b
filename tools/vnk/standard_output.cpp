#include "standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace vnk::tool {

CheckedOutput::CheckedOutput() : previous_(std::cout.rdbuf(this)) {
    setp(buffer_, buffer_ + sizeof buffer_);
}

CheckedOutput::~CheckedOutput() {
    sync();
    std::cout.rdbuf(previous_);
}

std::string CheckedOutput::Finish() {
    std::cout.flush();
    sync();
    if (error_ == 0) return {};
    return std::string("cannot write to standard output: ") + std::strerror(error_);
}

bool CheckedOutput::WriteOut(const char* data, std::size_t size) {
    // After a failure nothing more goes out: a reader must not take a gap for the whole.
    if (error_ != 0) return false;
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int CheckedOutput::sync() {
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_, buffer_ + sizeof buffer_);
    return WriteOut(buffer_, pending) ? 0 : -1;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
    if (sync() != 0) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize CheckedOutput::xsputn(const char* data, std::streamsize size) {
    const auto room = static_cast<std::streamsize>(epptr() - pptr());
    if (size <= room) {
        std::memcpy(pptr(), data, static_cast<std::size_t>(size));
        pbump(static_cast<int>(size));
        return size;
    }
    // A large piece (a dump of many icons) goes out directly, after what is buffered.
    if (sync() != 0 || !WriteOut(data, static_cast<std::size_t>(size))) return 0;
    return size;
}

void HoldClosedStandardDescriptors() {
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (held < 0 || held == fd) continue;
        // Another closed descriptor below it (standard input) stays closed.
        ::dup2(held, fd);
        ::close(held);
    }
}

}  // namespace vnk::tool
