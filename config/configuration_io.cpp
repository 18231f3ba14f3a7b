#include "configuration_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "configuration_file.h"
#include "file_lock.h"
#include "large_buffer.h"

namespace vnk {

namespace fs = std::filesystem;

namespace {

// The caller names the file; the reason says what went wrong with it.
std::string Describe(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}


ssize_t ReadSome(int fd, std::uint8_t* data, std::size_t size, const ReaderSeams& seams) {
    return seams.read ? seams.read(fd, data, size) : ::read(fd, data, size);
}

// Reads the whole file; an empty string on success, else why not.
std::string ReadWholeFile(const fs::path& path, LargeByteBuffer& bytes, const ReaderSeams& seams) {
    // Non-blocking so that a pipe or device given as the path is refused instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Describe("cannot open", errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info;
    if (::fstat(fd, &info) != 0) return Describe("cannot read", errno);
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    // Other loads may read the file at the same time; a save may not replace it meanwhile.
    if (!LockFile(fd, FileLock::Shared)) return "in use by another program";
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    if (size > kMaxConfigurationFileBytes) return TooLargeReason(size);

    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ReadSome(fd, bytes.data() + done, size - done, seams);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Describe("cannot read", errno);
        if (n == 0) return "file shrank while it was read";
        done += static_cast<std::size_t>(n);
    }
    std::uint8_t extra;
    ssize_t n;
    do {
        n = ReadSome(fd, &extra, 1, seams);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return Describe("cannot read", errno);
    if (n > 0) return "file grew while it was read";
    return {};
}

}  // namespace

std::string TooLargeReason(std::uint64_t size) {
    return "too large for a configuration (" + std::to_string(size) + " bytes)";
}

FileResult AssembleConfiguration(const SystemConfiguration& configuration,
                                 std::vector<std::uint8_t>& bytes) {
    ConfigurationFile file;
    file.systemSettings = configuration.systemSettings;
    file.buttonPadSettings = configuration.buttonPadSettings;
    std::string problem = file.Assemble();
    if (!problem.empty()) return {3, problem};

    bytes = std::move(file.bytes);
    return {0, {}};
}

FileResult SaveToFile(const SystemConfiguration& configuration, const fs::path& path,
                      const WriterSeams& seams) {
    return ReplaceFile(
        path,
        [&](std::vector<std::uint8_t>& bytes) {
            return AssembleConfiguration(configuration, bytes).reason;
        },
        seams);
}

namespace {

FileResult Accept(SystemConfiguration& configuration, ConfigurationFile& file,
                  std::span<const std::uint8_t> bytes) {
    std::string problem = file.Read(bytes);
    if (!problem.empty()) return {2, problem};
    // What loads must save again, or the user would edit something that can never be kept. A file
    // from elsewhere may hold icons packed in a way the writer cannot match within their size;
    // they are packed again only when the file's own stream does not prove that they fit.
    problem = file.AssembleProblem(file.iconStreamItems);
    if (!problem.empty())
        return {2, "holds custom icons the editor could not save again: " + problem};
    configuration.systemSettings = file.systemSettings;
    configuration.buttonPadSettings = file.buttonPadSettings;
    return {0, {}};
}

}  // namespace

FileResult ReadConfiguration(SystemConfiguration& configuration,
                             std::span<const std::uint8_t> bytes) {
    ConfigurationFile file;
    return Accept(configuration, file, bytes);
}

FileResult LoadFromFile(SystemConfiguration& configuration, const fs::path& path,
                        const ReaderSeams& seams) {
    LargeByteBuffer bytes;
    std::string problem = ReadWholeFile(path, bytes, seams);
    if (!problem.empty()) return {2, problem};
    ConfigurationFile file;
    return Accept(configuration, file, bytes);
}

}  // namespace vnk
