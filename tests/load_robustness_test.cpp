// Loading from a disk that fails or a file that changes under the reader: a clear refusal, the
// open configuration as it was, and the file on disk as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "configuration_io.h"
#include "test_support.h"

namespace vnk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::TempDir;

// The contents of the file on disk. They have to differ from Open(), or the comparison after a
// load could not tell a replaced configuration from one left alone.
SystemConfiguration Saved() {
    SystemConfiguration configuration;
    testing::AddCustomIcon(configuration, testing::DrawnIcon(5), testing::DrawnIcon(6));
    configuration.buttonPadSettings.buttonPages[1][1].icon = 65;
    configuration.buttonPadSettings.pageCount = 2;
    return configuration;
}

// What is held in memory before the load. A refused load must leave it equal to this, and a
// successful one must leave none of it, since the result is compared with Saved() as a whole.
SystemConfiguration Open() {
    SystemConfiguration configuration;
    configuration.systemSettings.currentLimitStep = 11;
    return configuration;
}

// Each case hands LoadFromFile its own replacement for read(2). The replacements tell the main
// read from the check for further data by size: a request for one byte is that check.
TEST(LoadRobustness, FileThatChangesOrFailsWhileItIsRead) {
    struct Case {
        const char* name;
        // Builds the read(2) stand-in for the file at the path given.
        std::function<ReaderSeams(const fs::path&)> seams;
        int code;
        const char* reason;
    };
    const auto realRead = [](int fd, void* data, std::size_t size) {
        return ::read(fd, data, size);
    };
    const std::vector<Case> cases = {
        {"shrinks after the size was taken",
         [&](const fs::path& file) {
             ReaderSeams seams;
             // The lambda outlives the call that builds it, so it copies the path. The counter
             // sits behind a shared pointer so that copies of the std::function count together,
             // and because a by-value capture is const here.
             seams.read = [&, file, calls = std::make_shared<int>(0)](int fd, void* data,
                                                                      std::size_t size) {
                 // Cutting the file before the first real read leaves the size already taken too
                 // high. The saved file is longer than 400 bytes, as its icon data alone starts at
                 // 12 + 185 + 11 + 309 = 517.
                 if ((*calls)++ == 0) fs::resize_file(file, 400);
                 return realRead(fd, data, size);
             };
             return seams;
         },
         2, "shrank"},
        {"grows once read",
         [&](const fs::path& file) {
             ReaderSeams seams;
             seams.read = [&, file](int fd, void* data, std::size_t size) {
                 const ssize_t n = realRead(fd, data, size);
                 // Appending after the real read keeps the bytes just read intact, and the
                 // one-byte request that follows finds data where the end should be. That request
                 // itself appends nothing.
                 if (size > 1) {
                     const int append = ::open(file.c_str(), O_WRONLY | O_APPEND);
                     EXPECT_EQ(::write(append, "more", 4), 4);
                     ::close(append);
                 }
                 return n;
             };
             return seams;
         },
         2, "grew"},
        {"the disk fails",
         [](const fs::path&) {
             ReaderSeams seams;
             seams.read = [](int, void*, std::size_t) -> ssize_t {
                 errno = EIO;
                 return -1;
             };
             return seams;
         },
         2, "cannot read: Input/output error"},
        {"the disk fails after the last byte",
         [&](const fs::path&) {
             ReaderSeams seams;
             seams.read = [&](int fd, void* data, std::size_t size) -> ssize_t {
                 // The configuration's bytes have all arrived by now, yet the load must still
                 // fail, because the end of the file could not be confirmed.
                 if (size == 1) {
                     errno = EIO;
                     return -1;
                 }
                 return realRead(fd, data, size);
             };
             return seams;
         },
         2, "cannot read: Input/output error"},
        {"reads come in small pieces, some interrupted",
         [&](const fs::path&) {
             ReaderSeams seams;
             seams.read = [&, calls = std::make_shared<int>(0)](int fd, void* data,
                                                                std::size_t size) -> ssize_t {
                 // Calls 1 and 2 give up to 7 bytes each, call 3 is interrupted, and so on.
                 // Loading succeeds only if the reader retries after EINTR and continues where a
                 // short read stopped.
                 if (++*calls % 3 == 0) {
                     errno = EINTR;
                     return -1;
                 }
                 return realRead(fd, data, std::min<std::size_t>(size, 7));
             };
             return seams;
         },
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "van.vnk";
        ASSERT_EQ(SaveToFile(Saved(), file).code, 0);
        SystemConfiguration configuration = Open();
        const FileResult result = LoadFromFile(configuration, file, c.seams(file));
        EXPECT_EQ(result.code, c.code) << result.reason;
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        EXPECT_EQ(configuration, c.code == 0 ? Saved() : Open());
    }
}

TEST(LoadRobustness, FileTooLargeForAConfigurationIsRefusedUnread) {
    TempDir dir;
    const fs::path file = dir / "huge.vnk";
    ASSERT_EQ(SaveToFile(Saved(), file).code, 0);
    fs::resize_file(file, (64u << 20) + 1);  // sparse: no disk space taken
    SystemConfiguration configuration = Open();
    ReaderSeams seams;
    // The size alone must decide: 64 MiB + 1 is 67,108,865 bytes, and any call to read fails the
    // test.
    seams.read = [](int, void*, std::size_t) -> ssize_t {
        ADD_FAILURE() << "read";
        return 0;
    };
    const FileResult result = LoadFromFile(configuration, file, seams);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.reason.find("too large"), std::string::npos) << result.reason;
    EXPECT_EQ(configuration, Open());
}

// Every byte as a literal (a 1 bit, then its 8 bits): valid packed data, 9/8 of the size.
Bytes LiteralStream(const Bytes& raw) {
    Bytes out;
    unsigned bits = 0;
    int count = 0;
    for (std::uint8_t byte : raw) {
        // The new 9 bits go in below at most 7 left over, so no more than 16 are pending and older
        // bits shifted off the top do not matter. A lone 0x41 becomes 1 01000001: 0xA0 goes out,
        // and the last bit is padded to 0x80.
        bits = (bits << 9) | 0x100 | byte;
        count += 9;
        while (count >= 8) {
            out.push_back(static_cast<std::uint8_t>(bits >> (count - 8)));
            count -= 8;
        }
    }
    // At most 7 zero bits pad the last byte, too few for the 13 of a back-reference, so they
    // decode to nothing.
    if (count > 0) out.push_back(static_cast<std::uint8_t>(bits << (8 - count)));
    return out;
}

// A file with one custom icon pair whose pixels are `off` and `on`, packed as literals only,
// which no writer of this program produces.
Bytes FileWithLiteralIcons(const IconBitmap& off, const IconBitmap& on) {
    SystemConfiguration configuration;  // blank pictures, whose packed data is then replaced
    testing::AddCustomIcon(configuration, IconBitmap(), IconBitmap());
    Bytes file;
    EXPECT_EQ(AssembleConfiguration(configuration, file).code, 0);
    constexpr std::size_t kPadFrame = 12 + 185;
    constexpr std::size_t kIconData = kPadFrame + 11 + 309;
    Bytes raw(off.pixels.begin(), off.pixels.end());
    raw.insert(raw.end(), on.pixels.begin(), on.pixels.end());
    const Bytes literals = LiteralStream(raw);
    file.resize(kIconData);
    file.insert(file.end(), literals.begin(), literals.end());
    file.resize(file.size() + 4 + 8);
    // The frame's length runs from kPadFrame to the end of its checksum: 11 + 309 bytes before the
    // packed pixels, the literals, and 4 after, hence 309 + size + 15. The last 8 bytes of the
    // file lie outside it.
    testing::SetU32(file, kPadFrame + 4, static_cast<std::uint32_t>(309 + literals.size() + 15));
    testing::SetU32(file, kIconData - 4, static_cast<std::uint32_t>(literals.size()));
    testing::FixFrameCrc(file, kPadFrame);
    testing::FixTrailer(file);
    return file;
}

// Icons the writer cannot pack into their own size would load into a configuration that can
// never be saved; such a file is refused when it is opened instead.
TEST(LoadRobustness, FileWhoseIconsCouldNotBeSavedAgainIsRefused) {
    TempDir dir;
    struct Case {
        const char* name;
        IconBitmap off, on;
        int code;
        const char* reason;
    };
    const Case cases[] = {
        {"pictures that pack", testing::DrawnIcon(1), testing::DrawnIcon(2), 0, ""},
        {"noise that does not", testing::NoiseIcon(1), testing::NoiseIcon(2), 2,
         "holds custom icons the editor could not save again: custom icon pixels do not pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "odd.vnk";
        testing::WriteBytes(file, FileWithLiteralIcons(c.off, c.on));
        SystemConfiguration configuration = Open();
        const FileResult result = LoadFromFile(configuration, file);
        EXPECT_EQ(result.code, c.code);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
        if (c.code == 0) {
            EXPECT_EQ((*configuration.buttonPadSettings.icons.customOff)[0], c.off);
            // The pair arrived as 37,969 bytes of literals for 33,750 bytes of pixels, yet it
            // saves: what counts is whether the writer can pack the pixels, not how the file had
            // packed them.
            EXPECT_EQ(SaveToFile(configuration, file).code, 0);
        } else {
            EXPECT_EQ(configuration, Open());
        }
    }
}

}  // namespace
}  // namespace vnk
