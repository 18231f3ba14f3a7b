#include "safe_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "file_lock.h"

namespace vnk {

namespace fs = std::filesystem;

namespace {

// The caller names the file; the reason says what went wrong with it.
std::string Describe(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

// Removes the temporary file, named in the open folder `folder`, unless the save went through.
class TemporaryFile {
  public:
    TemporaryFile(int folder, std::string name) : folder_(folder), name_(std::move(name)) {}
    ~TemporaryFile() {
        if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& name() const { return name_; }
    void Keep() { name_.clear(); }

  private:
    int folder_;
    std::string name_;
};

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes, const WriterSeams& seams,
              int* error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = seams.write ? seams.write(fd, bytes.data() + done, bytes.size() - done)
                                      : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary file is hidden beside its target and named so that a later save of the same target
// can tell it from the user's own files: ".NAME.saving-" and six characters from mkstemp.
// A long name is cut so that the temporary name still fits the usual limit of 255 bytes.
constexpr std::size_t kUniqueChars = 6;
std::string TemporaryPrefix(const fs::path& path) {
    constexpr std::size_t kMarkBytes = 1 + 8 + kUniqueChars;  // ".", ".saving-", "XXXXXX"
    std::string name = path.filename().string();
    if (name.size() > 255 - kMarkBytes) name.resize(255 - kMarkBytes);
    return "." + name + ".saving-";
}

// Whether `name` in the open folder `folder` still names the open file `fd`.
bool SameFile(int fd, int folder, const std::string& name) {
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 &&
           ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// flock on a file system without locks (some network shares) fails with something else than
// EWOULDBLOCK; there the save goes on unlocked rather than not at all.
bool HeldByAnother(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// Six characters for a name that no file in the folder has yet, as mkstemp takes them.
std::string UniqueChars(std::random_device& random) {
    constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string chars;
    for (std::size_t i = 0; i < kUniqueChars; ++i)
        chars += kChars[random() % (sizeof kChars - 1)];
    return chars;
}

// Creates the temporary file in the open folder `folder` and locks it for the whole save, so that
// no other save takes it for a stale one. A sweep may remove a new file between its creation and
// its lock; the name is checked once locked, and another one taken when it no longer names the
// file. The name is relative to the folder, so that it fits whatever path the target has.
int CreateTemporary(int folder, const std::string& prefix, std::string& name, int* error) {
    std::random_device random;
    for (int attempt = 0, taken = 0; attempt < 5 && taken < 100;) {
        std::string candidate = prefix + UniqueChars(random);
        const int fd = ::openat(folder, candidate.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            ++taken;
            continue;
        }
        if (fd < 0) {
            *error = errno;
            return -1;
        }
        if (!HeldByAnother(fd) && SameFile(fd, folder, candidate)) {
            name = std::move(candidate);
            return fd;
        }
        ::close(fd);
        ++attempt;
    }
    *error = EBUSY;
    return -1;
}

// Removes what earlier saves of the same target left when they were cut short (killed, crashed,
// the power gone): their temporary files that no running save holds locked. A killed process
// cannot clean up after itself, and its lock goes with it.
void RemoveStaleTemporaries(int folder, const std::string& prefix, const std::string& own) {
    const int listFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* list = ::fdopendir(listFd);
    if (!list) {
        ::close(listFd);
        return;
    }
    while (const dirent* entry = ::readdir(list)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kUniqueChars || name.compare(0, prefix.size(), prefix))
            continue;
        if (name == own) continue;
        FileDescriptor fd(
            ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat info;
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Only a file this sweep holds locked is surely abandoned.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && SameFile(fd.get(), folder, name))
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(list);
}

mode_t DefaultMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The kernel follows at most 40 links in one path.
constexpr int kMaxLinkHops = 40;

// The file a save of `requested` writes: the name itself, or the file its links lead to, whether
// that exists yet or not (as a shell's redirection writes it), so that a link stays a link.
// Returns why the links cannot be followed, or an empty string.
std::string FollowLinks(const fs::path& requested, fs::path& path) {
    path = requested;
    for (int hops = 0;; ++hops) {
        struct stat info;
        // Anything that keeps the name from being looked at is reported by the save's next steps.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
        if (hops == kMaxLinkHops) return Describe("cannot follow the link", ELOOP);
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) return Describe("cannot follow the link", ec.value());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
}

// A save by another member of a shared folder's group leaves the file its owner's and its
// group's, so that both may go on saving it. Only a privileged process may give the file to
// another owner; a member of the group may still give it the group. Where neither is allowed the
// file stays the saver's: the save goes on, as writing to it was allowed.
void KeepOwnerAndGroup(int fd, const struct stat& old) {
    if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, -1, old.st_gid);
}

// Extended attributes (among them access control lists) go with the contents, as far as the
// saver may set them; a file system or attribute that refuses them leaves them out.
void CopyExtendedAttributes(int from, int to) {
    const ssize_t listSize = ::flistxattr(from, nullptr, 0);
    if (listSize <= 0) return;
    std::vector<char> names(static_cast<std::size_t>(listSize));
    const ssize_t listed = ::flistxattr(from, names.data(), names.size());
    if (listed <= 0) return;
    std::vector<char> value;
    for (const char* name = names.data(); name < names.data() + listed;
         name += std::strlen(name) + 1) {
        const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
        if (size < 0) continue;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got < 0) continue;
        (void)::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0);
    }
}

}  // namespace

FileResult ReplaceFile(const fs::path& requested, const Assembler& assemble,
                       const WriterSeams& seams) {
    fs::path path;
    const std::string linkProblem = FollowLinks(requested, path);
    if (!linkProblem.empty()) return {2, linkProblem};
    if (path.filename().empty()) return {2, "no file name"};

    // Everything below works in the opened folder by name: the temporary name is longer than the
    // target's, and a target whose path is near the system's limit must still be saved.
    const fs::path folderPath = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string name = path.filename().string();
    FileDescriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return {2, Describe("cannot create a file in its folder", errno)};

    // The existing file must be writable and free; holding the lock keeps other savers and
    // loaders away until the new contents are in place.
    FileDescriptor existing;
    mode_t mode = DefaultMode();
    struct stat info;
    if (::fstatat(folder.get(), name.c_str(), &info, 0) == 0) {
        if (S_ISDIR(info.st_mode)) return {2, "is a folder"};
        if (!S_ISREG(info.st_mode)) return {2, "not a regular file"};
        // A file marked read-only stays as it is, even for a user who could override that.
        if ((info.st_mode & 0222) == 0) return {2, "the file is read-only"};
        existing.reset(::openat(folder.get(), name.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        if (existing.get() < 0) return {2, Describe("cannot open", errno)};
        if (!LockFile(existing.get(), FileLock::Exclusive)) return {2, "in use by another program"};
        // The file opened is the one replaced; its name may have changed hands since the stat.
        if (::fstat(existing.get(), &info) != 0) return {2, Describe("cannot open", errno)};
        mode = info.st_mode & 07777;
    }

    const std::string prefix = TemporaryPrefix(path);
    std::string temporaryName;
    int error = 0;
    FileDescriptor temporaryFd(CreateTemporary(folder.get(), prefix, temporaryName, &error));
    if (temporaryFd.get() < 0) return {2, Describe("cannot create a file in its folder", error)};
    // Holds the lock past the close below, until the file has its real name.
    FileDescriptor temporaryLock(::fcntl(temporaryFd.get(), F_DUPFD_CLOEXEC, 0));
    TemporaryFile temporary{folder.get(), temporaryName};
    RemoveStaleTemporaries(folder.get(), prefix, temporaryName);

    std::vector<std::uint8_t> bytes;
    std::string problem = assemble(bytes);
    if (!problem.empty()) return {3, problem};

    if (!WriteAll(temporaryFd.get(), bytes, seams, &error))
        return {3, Describe("cannot write", error)};
    if (existing.get() >= 0) {
        CopyExtendedAttributes(existing.get(), temporaryFd.get());
        KeepOwnerAndGroup(temporaryFd.get(), info);
    }
    // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
    if (::fchmod(temporaryFd.get(), mode) != 0) return {3, Describe("cannot write", errno)};
    const int synced = seams.sync ? seams.sync(temporaryFd.get()) : ::fsync(temporaryFd.get());
    if (synced != 0) return {3, Describe("cannot write", errno)};
    if (::close(temporaryFd.release()) != 0) return {3, Describe("cannot write", errno)};

    if (seams.beforeRename) seams.beforeRename(folderPath / temporary.name());
    if (::renameat(folder.get(), temporary.name().c_str(), folder.get(), name.c_str()) != 0)
        return {2, Describe("cannot replace", errno)};
    temporary.Keep();

    // Makes the rename itself survive a power cut; a failure here loses nothing already written.
    FileDescriptor folderToSync(::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderToSync.get() >= 0) ::fsync(folderToSync.get());
    return {0, {}};
}

}  // namespace vnk
