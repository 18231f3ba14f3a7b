#include "sheet_launcher.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "printable.h"

namespace vnk::tool {

int RunSheet(int argc, char** argv) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::cerr << "vnk: sheet: cannot find vnk's own folder: " << error.message() << '\n';
        return 3;
    }
    const std::string helper = (self.parent_path() / "vnk-sheet").string();
    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>("vnk-sheet"));
    for (int i = 2; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    std::cout.flush();
    execv(helper.c_str(), arguments.data());
    std::cerr << "vnk: sheet: cannot run " << Printable(helper) << ": " << std::strerror(errno)
              << '\n';
    return 3;
}

}  // namespace vnk::tool
