#include "configuration_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "configuration_file.h"

namespace vnk {

namespace fs = std::filesystem;

namespace {

// The caller names the file; the reason says what went wrong with it.
std::string Describe(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// Reads the whole file; an empty string on success, else why not.
std::string ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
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
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return "in use by another program";

    const std::size_t size = static_cast<std::size_t>(info.st_size);
    bytes.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, bytes.data() + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Describe("cannot read", errno);
        if (n == 0) return "file shrank while it was read";
        done += static_cast<std::size_t>(n);
    }
    std::uint8_t extra;
    if (::read(fd, &extra, 1) > 0) return "file grew while it was read";
    return {};
}

}  // namespace

FileResult SaveToFile(const SystemConfiguration& configuration, const fs::path& path,
                      const WriterSeams& seams) {
    return ReplaceFile(
        path,
        [&](std::vector<std::uint8_t>& bytes) {
            ConfigurationFile file;
            file.systemSettings = configuration.systemSettings;
            file.buttonPadSettings = configuration.buttonPadSettings;
            std::string problem = file.Assemble();
            if (problem.empty()) bytes = std::move(file.bytes);
            return problem;
        },
        seams);
}

namespace {

FileResult Accept(SystemConfiguration& configuration, ConfigurationFile& file) {
    std::string problem = file.Read();
    if (!problem.empty()) return {2, problem};
    configuration.systemSettings = file.systemSettings;
    configuration.buttonPadSettings = file.buttonPadSettings;
    return {0, {}};
}

}  // namespace

FileResult ReadConfiguration(SystemConfiguration& configuration,
                             std::span<const std::uint8_t> bytes) {
    ConfigurationFile file;
    file.bytes.assign(bytes.begin(), bytes.end());
    return Accept(configuration, file);
}

FileResult LoadFromFile(SystemConfiguration& configuration, const fs::path& path) {
    ConfigurationFile file;
    std::string problem = ReadWholeFile(path, file.bytes);
    if (!problem.empty()) return {2, problem};
    return Accept(configuration, file);
}

}  // namespace vnk
