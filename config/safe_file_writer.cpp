#include "safe_file_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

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

// Removes the temporary file unless the save went through.
class TemporaryFile {
  public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const fs::path& path() const { return path_; }
    void Keep() { path_.clear(); }

  private:
    fs::path path_;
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

mode_t DefaultMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FileResult ReplaceFile(const fs::path& requested, const Assembler& assemble,
                       const WriterSeams& seams) {
    // Write beside the real file when the name is a link to it, so the link stays a link.
    std::error_code ec;
    fs::path path = requested;
    if (fs::is_symlink(requested, ec)) {
        fs::path target = fs::weakly_canonical(requested, ec);
        if (!ec) path = target;
    }
    if (path.filename().empty()) return {2, "no file name"};

    // The existing file must be writable and free; holding the lock keeps other savers and
    // loaders away until the new contents are in place.
    FileDescriptor existing;
    mode_t mode = DefaultMode();
    struct stat info;
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return {2, "is a folder"};
        if (!S_ISREG(info.st_mode)) return {2, "not a regular file"};
        // A file marked read-only stays as it is, even for a user who could override that.
        if ((info.st_mode & 0222) == 0) return {2, "the file is read-only"};
        existing.reset(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        if (existing.get() < 0) return {2, Describe("cannot open", errno)};
        if (::flock(existing.get(), LOCK_EX | LOCK_NB) != 0)
            return {2, "in use by another program"};
        mode = info.st_mode & 07777;
    }

    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor temporaryFd(::mkstemp(pattern.data()));
    if (temporaryFd.get() < 0) return {2, Describe("cannot create a file in its folder", errno)};
    ::fcntl(temporaryFd.get(), F_SETFD, FD_CLOEXEC);
    TemporaryFile temporary{fs::path(pattern)};

    std::vector<std::uint8_t> bytes;
    std::string problem = assemble(bytes);
    if (!problem.empty()) return {3, problem};

    int error = 0;
    if (!WriteAll(temporaryFd.get(), bytes, seams, &error))
        return {3, Describe("cannot write", error)};
    if (::fchmod(temporaryFd.get(), mode) != 0 || ::fsync(temporaryFd.get()) != 0)
        return {3, Describe("cannot write", errno)};
    if (::close(temporaryFd.release()) != 0) return {3, Describe("cannot write", errno)};

    if (seams.beforeRename) seams.beforeRename(temporary.path());
    if (::rename(temporary.path().c_str(), path.c_str()) != 0)
        return {2, Describe("cannot replace", errno)};
    temporary.Keep();

    // Makes the rename itself survive a power cut; a failure here loses nothing already written.
    FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() >= 0) ::fsync(folderFd.get());
    return {0, {}};
}

}  // namespace vnk
