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
            {"reader", fuzz::CheckReaderRoundTrip},
            {"icon_unpack", fuzz::CheckIconUnpacking},
            {"lzss", fuzz::CheckLzssStreams},
            {"json", fuzz::CheckJsonImport},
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

// `vnk build` wrote outputs sharing a priority into a file that `vnk check` then refused.
TEST(FuzzFindings, ImportedOutputsThatShareAPriorityAreNotSaved) {
    const Bytes text = testing::ReadBytes(kFindings / "json" / "shared-priority.json");
    SystemConfiguration configuration;
    ASSERT_EQ(tool::ApplyJson(tool::Json::parse(text), configuration), "");
    testing::TempDir dir;
    const FileResult saved = SaveToFile(configuration, dir / "out.vnk");
    EXPECT_EQ(saved.code, 3);
    EXPECT_NE(saved.reason.find("two outputs share priority 3"), std::string::npos) << saved.reason;
    EXPECT_FALSE(fs::exists(dir / "out.vnk"));
}

}  // namespace
}  // namespace vnk
