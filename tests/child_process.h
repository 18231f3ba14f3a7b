#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vnk::testing {

// Runs `body` in a forked child and returns what it returned, or "killed by signal N" /
// "exited with N" when it never got to return. The child ends with _exit, running no destructors
// or exit handlers of the test program.
std::string InChild(const std::function<std::string()>& body);

// As InChild, with the child running as the unprivileged user 65534 when the test runs as root,
// so that file permissions apply to it. Sets *possible to false (and runs nothing) when root
// cannot give up its privileges here.
std::string InUnprivilegedChild(const std::function<std::string()>& body, bool* possible);

// As InChild, with the child running as user `uid` with group `gid` and the supplementary
// `groups`, as two members of a shared folder's group would. Needs root: sets *possible to false
// (and runs nothing) when the test does not run as root or root cannot change its identity here.
std::string InChildAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                      const std::function<std::string()>& body, bool* possible);

}  // namespace vnk::testing
