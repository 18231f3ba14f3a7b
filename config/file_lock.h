#pragma once

namespace vnk {

// A load holds a shared lock on the file it reads, a save an exclusive one on the file it
// replaces: loads do not refuse each other, and a save and a load never overlap.
enum class FileLock { Shared, Exclusive };

// Locks the open file `fd` for as long as it stays open, both with flock and with an
// open-file-description lock over the whole file, so that programs locking either way
// (flock, or fcntl and lockf) see the lock and are seen. An exclusive lock needs `fd` open for
// writing, a shared one for reading. Returns false when another holder's lock stands in the way;
// a file system without locks (some network shares) lets the file be used unlocked.
bool LockFile(int fd, FileLock kind);

}  // namespace vnk
