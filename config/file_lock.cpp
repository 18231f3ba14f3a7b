#include "file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace vnk {

bool LockFile(int fd, FileLock kind) {
    const bool exclusive = kind == FileLock::Exclusive;
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return false;
    // Not the process's own record lock: that one would not keep out another thread of this
    // process and would be dropped when any descriptor of the file closes.
    struct flock range = {};
    range.l_type = exclusive ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;  // to the end, however far the file grows
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0 && (errno == EAGAIN || errno == EACCES)) return false;
    return true;
}

}  // namespace vnk
