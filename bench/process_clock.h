#pragma once

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace vnk::bench {

// Milliseconds since this process started, from the kernel's record of its start.
inline double MillisecondsSinceStart() {
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    const double started = std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    timespec now;
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return (now.tv_sec + now.tv_nsec / 1e9 - started) * 1000.0;
}

// Milliseconds of processor time (user and system, every thread) this process has used.
inline double CpuMilliseconds() {
    timespec used;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return used.tv_sec * 1000.0 + used.tv_nsec / 1e6;
}

}  // namespace vnk::bench
