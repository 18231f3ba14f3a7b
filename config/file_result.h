#pragma once

#include <string>

namespace vnk {

// What a save or load came to: the code the window turns into a message, and for people (the
// command-line tool) the reason a file was refused.
struct FileResult {
    // SaveToFile: 0 written, 2 the file cannot be created or opened, 3 the configuration cannot
    // be assembled or not all of it was written. LoadFromFile: 0 loaded, 2 any failure.
    int code = 0;
    std::string reason;

    bool ok() const { return code == 0; }
};

}  // namespace vnk
