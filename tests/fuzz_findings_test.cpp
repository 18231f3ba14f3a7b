// What the fuzzers found, kept as inputs under fixtures/fuzz/NAME and replayed through the very
// checks the fuzzer NAME makes, plus the behaviour each finding now has.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "configuration_io.h"
#include "json_codec.h"
#include "properties.h"
#include "test_support.h"

namespace vnk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

const fs::path kFindings = fs::path(VNK_FIXTURE_DIR) / "fuzz";

TEST(FuzzFindings, EveryKeptInputPassesTheCheckOfTheFuzzerThatFoundIt) {
    const std::vector<
        std::pair<std::string, std::function<std::string(std::span<const std::uint8_t>)>>>
        checks = {
            {"reader", fuzz::CheckReaderRoundTrip}, {"icon_unpack", fuzz::CheckIconUnpacking},
            {"lzss", fuzz::CheckLzssStreams},       {"json", fuzz::CheckJsonImport},
            {"simulation", fuzz::CheckSimulation},  {"plan_file", fuzz::CheckPlanFile},
        };
    int replayed = 0;
    for (const auto& [name, check] : checks) {
        if (!fs::exists(kFindings / name)) continue;
        for (const auto& entry : fs::directory_iterator(kFindings / name)) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(check(testing::ReadBytes(entry.path())), "");
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

// `vnk build` writes outputs that share a priority as it is told, and `vnk check` refuses the
// file and says why: the writer checks only what the reader could never accept of icons.
TEST(FuzzFindings, ImportedOutputsThatShareAPriorityAreWrittenAndRefusedOnLoad) {
    const Bytes text = testing::ReadBytes(kFindings / "json" / "shared-priority.json");
    SystemConfiguration configuration;
    ASSERT_EQ(json::ApplyJson(json::Json::parse(text), configuration), "");
    testing::TempDir dir;
    EXPECT_EQ(SaveToFile(configuration, dir / "out.vnk").code, 0);
    SystemConfiguration loaded;
    const FileResult load = LoadFromFile(loaded, dir / "out.vnk");
    EXPECT_EQ(load.code, 2);
    EXPECT_NE(load.reason.find("High 1 and High 4 share priority Level 4"), std::string::npos)
        << load.reason;
}

}  // namespace
}  // namespace vnk
