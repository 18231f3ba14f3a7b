#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_result.h"

namespace vnk {

// Points where tests make a save fail the way a disk or a crash would.
struct WriterSeams {
    // Stands in for write(2) on the temporary file.
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    // Stands in for fsync(2) on the temporary file: where a full or failing disk often shows.
    std::function<int(int fd)> sync;
    // Runs once the temporary file is complete and flushed, just before it replaces the target.
    std::function<void(const std::filesystem::path& temporary)> beforeRename;
};

// Produces the file's bytes, or says why it cannot.
using Assembler = std::function<std::string(std::vector<std::uint8_t>& bytes)>;

// Replaces the file at `path` with what `assemble` produces, never leaving it half written:
// 2 when the target or its folder cannot be written (or another holder has it locked),
// 3 when the bytes cannot be assembled or not all of them reach the disk. On any failure the old
// file is untouched and no temporary file is left.
// A link is followed to the file it names, which is written even when it does not exist yet, so
// the link stays a link; a loop of links gives 2. The new file keeps the old one's permissions,
// group and owner (as far as the process may set them) and extended attributes, and holds an
// exclusive lock on the old file while the save runs (see file_lock.h).
// The temporary file is ".NAME.saving-XXXXXX" beside the target, locked while the save runs, and
// it is made and renamed by name within the opened folder, so that any target path the system
// accepts can be saved, however little room its length leaves for the longer name. One
// left by a save that was killed or lost its power is removed by the next save of the same
// target; loading never sees it.
FileResult ReplaceFile(const std::filesystem::path& path, const Assembler& assemble,
                       const WriterSeams& seams = {});

}  // namespace vnk
