// Output that cannot be written is a failure: a script, or git's textconv, must not take a cut or
// empty result for the whole. Every command that prints is run with its standard output on a full
// device, closed, and cut by a file-size limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "configuration_io.h"
#include "system_configuration.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

enum class Fault { FullDevice, Closed, SizeLimit };

struct Outcome {
    int status = -1;
    std::string err;
};

// Runs vnk with `args` (an argument starting with '@' names a file in `dir`), its standard output
// made to fail as `fault` says; a size limit of `limit` bytes applies to the file it writes to.
Outcome RunWithFailingOutput(const fs::path& dir, const std::vector<std::string>& args, Fault fault,
                             rlim_t limit = 0) {
    std::vector<std::string> words = {VNK_TOOL_PATH};
    for (const std::string& arg : args)
        words.push_back(arg.starts_with("@") ? (dir / arg.substr(1)).string() : arg);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string outFile = (dir / "stdout").string();

    int errPipe[2];
    if (::pipe(errPipe) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errPipe[1], STDERR_FILENO);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        if (fault == Fault::Closed) {
            ::close(STDOUT_FILENO);
        } else {
            const int out = fault == Fault::FullDevice
                                ? ::open("/dev/full", O_WRONLY)
                                : ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(out, STDOUT_FILENO);
            ::close(out);
        }
        if (fault == Fault::SizeLimit) {
            // Ignored, the signal leaves the write to fail with EFBIG, as the tool must notice.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit size = {limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        outcome.err.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(errPipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    return outcome;
}

class VnkOutputFailure : public testing::Test {
  protected:
    void SetUp() override {
        vnk::SystemConfiguration edited;
        edited.systemSettings.currentLimitStep = 3;
        ASSERT_EQ(vnk::SaveToFile(vnk::SystemConfiguration(), dir_ / "good.vnk").code, 0);
        ASSERT_EQ(vnk::SaveToFile(edited, dir_ / "edited.vnk").code, 0);
        std::ofstream(dir_ / "script") << "0 press 1\n10 report\n";
    }

    vnk::testing::TempDir dir_;
};

TEST_F(VnkOutputFailure, EveryPrintingCommandFailsWithTheReason) {
    std::vector<std::vector<std::string>> commands = {
        {"check", "@good.vnk"},
        {"check", "@good.vnk", "@edited.vnk"},
        {"dump", "@good.vnk"},
        {"dump", "@good.vnk", "@edited.vnk"},
        {"dump", "--text", "@good.vnk"},
        {"diff", "@good.vnk", "@edited.vnk"},
        {"diff", "--json", "@good.vnk", "@good.vnk"},
        {"simulate", "--timeline", "@good.vnk", "@script"},
        {"--help"},
    };
    // vnk sheet runs vnk-sheet, which builds only with the sheet.
    if (fs::exists(fs::path(VNK_TOOL_PATH).parent_path() / "vnk-sheet"))
        commands.push_back({"sheet", "--help"});
    const struct {
        const char* name;
        Fault fault;
        const char* reason;
    } faults[] = {
        {"full device", Fault::FullDevice, "No space left on device"},
        {"closed", Fault::Closed, "Bad file descriptor"},
        {"size limit", Fault::SizeLimit, "File too large"},
    };
    for (const auto& command : commands) {
        for (const auto& f : faults) {
            SCOPED_TRACE(command[0] + " " + command.back() + ", " + f.name);
            const Outcome outcome = RunWithFailingOutput(dir_.path(), command, f.fault);
            EXPECT_EQ(outcome.status, 2);
            const std::string who = command[0] == "sheet" ? "vnk: sheet: " : "vnk: ";
            EXPECT_EQ(outcome.err,
                      who + "cannot write to standard output: " + std::string(f.reason) + "\n");
        }
    }
}

// A dump cut halfway is no success either: the JSON of sixty icons is far more than the limit.
TEST_F(VnkOutputFailure, ADumpCutHalfwayFails) {
    vnk::SystemConfiguration sixty;
    for (int k = 0; k < vnk::kMaxCustomIcons; ++k)
        vnk::testing::AddCustomIcon(sixty, vnk::testing::DrawnIcon(2 * k),
                                    vnk::testing::DrawnIcon(2 * k + 1));
    ASSERT_EQ(vnk::SaveToFile(sixty, dir_ / "sixty.vnk").code, 0);

    const Outcome outcome =
        RunWithFailingOutput(dir_.path(), {"dump", "@sixty.vnk"}, Fault::SizeLimit, 100 << 10);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "vnk: cannot write to standard output: File too large\n");
    EXPECT_EQ(fs::file_size(dir_ / "stdout"), 100u << 10);
}

}  // namespace
