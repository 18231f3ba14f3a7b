// A save never writes a file that would not load again as the configuration it came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "configuration_io.h"
#include "test_support.h"

namespace vnk {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::TempDir;

TEST(SaveVerification, ConfigurationTheFileCannotHoldIsRefusedWithCodeThree) {
    struct Case {
        const char* name;
        std::function<void(SystemConfiguration&)> edit;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"two outputs share a priority",
         [](SystemConfiguration& c) { c.systemSettings.outputs[0].priority = 3; },
         "two outputs share priority 3"},
        {"priority past the last rank",
         [](SystemConfiguration& c) { c.systemSettings.outputs[7].priority = 24; }, "priority 24"},
        {"power state 2",
         [](SystemConfiguration& c) { c.systemSettings.outputs[1].powerState = 2; },
         "powerState 2"},
        {"function 9", [](SystemConfiguration& c) { c.systemSettings.outputs[2].function = 9; },
         "function 9"},
        {"timeout 7", [](SystemConfiguration& c) { c.systemSettings.outputs[3].timeout = 7; },
         "timeout 7"},
        {"two modules 2", [](SystemConfiguration& c) { c.systemSettings.twoModules = 2; },
         "twoModules 2"},
        {"page count 6", [](SystemConfiguration& c) { c.buttonPadSettings.pageCount = 6; },
         "pageCount 6"},
        {"reserved pad value 10",
         [](SystemConfiguration& c) { c.buttonPadSettings.padReservedB = 10; }, "padReservedB 10"},
        {"current limit step 256, which a byte holds as 0",
         [](SystemConfiguration& c) { c.systemSettings.currentLimitStep = 256; },
         "would load changed"},
        {"a button driving an output with the value 2",
         [](SystemConfiguration& c) { c.buttonPadSettings.buttonPages[0][0].drivesOutput[0] = 2; },
         "would load changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemConfiguration configuration;
        c.edit(configuration);
        Bytes bytes;
        const FileResult assembled = AssembleConfiguration(configuration, bytes);
        EXPECT_EQ(assembled.code, 3);
        EXPECT_NE(assembled.reason.find(c.reason), std::string::npos) << assembled.reason;
        EXPECT_TRUE(bytes.empty());

        TempDir dir;
        const fs::path file = dir / "keep.vnk";
        ASSERT_EQ(SaveToFile(SystemConfiguration(), file).code, 0);
        const Bytes before = testing::ReadBytes(file);
        EXPECT_EQ(SaveToFile(configuration, file).code, 3);
        EXPECT_EQ(testing::ReadBytes(file), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
}

TEST(SaveVerification, ValuesTheReaderAcceptsAsTheyAreStillSave) {
    SystemConfiguration configuration;
    configuration.systemSettings.outputs[0].function = 8;
    configuration.systemSettings.outputs[1].openCircuitTestOff = 5;
    configuration.systemSettings.outputs[2].reservedByte = 255;
    configuration.systemSettings.currentLimitStep = 255;
    configuration.buttonPadSettings.pageCount = 0;
    Bytes bytes;
    ASSERT_EQ(AssembleConfiguration(configuration, bytes).code, 0);
    SystemConfiguration loaded;
    ASSERT_EQ(ReadConfiguration(loaded, bytes).code, 0);
    EXPECT_EQ(loaded, configuration);
}

}  // namespace
}  // namespace vnk
