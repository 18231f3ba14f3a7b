/*
 * Runs a callable in a forked process and brings its string back through a pipe, so that a crash
 * or a change of user stays out of the test program. The public functions choose an identity and
 * hand it to Run. Run reads the answer to its end, then turns the child's exit status into the
 * answer, an error text or *possible = false.
 */
#include "child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vnk::testing {

namespace {

constexpr int kCannotDropPrivileges = 97;

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal before any byte was written is no failure, so the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

struct Identity {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

bool Become(const Identity& identity) {
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    return ::setgroups(identity.groups.size(), identity.groups.data()) == 0 &&
           ::setgid(identity.gid) == 0 && ::setuid(identity.uid) == 0;
}

// Runs `body` in a child, as `identity` when one is given and the test runs as root.
std::string Run(const std::function<std::string()>& body, const Identity* identity,
                bool* possible) {
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(channel[0]);
        if (identity && ::geteuid() == 0 && !Become(*identity)) ::_exit(kCannotDropPrivileges);
        WriteAll(channel[1], body());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[512];
    // Reading comes before waitpid, because a child whose answer overfills the pipe blocks in
    // write until someone reads. The loop ends when the child's end closes, by _exit or by a
    // crash.
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    // InChild passes no `possible`, so there this status falls through to "exited with 97".
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropPrivileges && possible) {
        *possible = false;
        return {};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "exited with " + std::to_string(WEXITSTATUS(status));
    return answer;
}

}  // namespace

std::string InChild(const std::function<std::string()>& body) {
    return Run(body, nullptr, nullptr);
}

std::string InUnprivilegedChild(const std::function<std::string()>& body, bool* possible) {
    *possible = true;
    const Identity nobody{65534, 65534, {}};
    return Run(body, &nobody, possible);
}

std::string InChildAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                      const std::function<std::string()>& body, bool* possible) {
    *possible = ::geteuid() == 0;
    if (!*possible) return {};
    const Identity identity{uid, gid, groups};
    return Run(body, &identity, possible);
}

}  // namespace vnk::testing
