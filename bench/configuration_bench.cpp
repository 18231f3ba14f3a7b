// W2: saving and loading a configuration with 60 custom icons; W3: back to the defaults.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "configuration_io.h"
#include "workloads.h"

namespace vnk {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vnk-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    fs::path operator/(const char* name) const { return path_ / name; }

  private:
    fs::path path_;
};

const SystemConfiguration& W2() {
    static const SystemConfiguration configuration =
        workload::ConfigurationWithIcons(workload::RealisticCustomIcons());
    return configuration;
}

void BM_SaveToFile(benchmark::State& state) {
    const SystemConfiguration& configuration = W2();
    const ScratchFolder folder;
    const fs::path path = folder / "sixty-icons.vnk";
    for (auto _ : state) {
        const FileResult result = SaveToFile(configuration, path);
        if (!result.ok()) state.SkipWithError(result.reason.c_str());
    }
    state.counters["file_bytes"] = double(fs::file_size(path));
}

void BM_LoadFromFile(benchmark::State& state) {
    const ScratchFolder folder;
    const fs::path path = folder / "sixty-icons.vnk";
    if (!SaveToFile(W2(), path).ok()) state.SkipWithError("cannot save the file to load");
    SystemConfiguration configuration;
    for (auto _ : state) {
        const FileResult result = LoadFromFile(configuration, path);
        if (!result.ok()) state.SkipWithError(result.reason.c_str());
    }
    if (configuration.buttonPadSettings.icons.CustomCount() != workload::kCustomIconCount)
        state.SkipWithError("the icons did not load");
}

void BM_ResetToDefaults(benchmark::State& state) {
    SystemConfiguration configuration = W2();
    for (auto _ : state) {
        configuration.ResetToDefaults();
        benchmark::DoNotOptimize(configuration);
    }
}

BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResetToDefaults)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace vnk
