// The writer stores settings as they are given; what the reader refuses of them it refuses on
// load, and the file on disk is never the worse for a refused save.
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

TEST(SaveVerification, SettingsAreWrittenAsGivenAndTheReaderJudgesThem) {
    struct Case {
        const char* name;
        std::function<void(SystemConfiguration&)> edit;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"two outputs share a priority",
         [](SystemConfiguration& c) { c.systemSettings.outputs[0].priority = 3; },
         "High 1 and High 4 share priority Level 4"},
        {"priority past the last rank",
         [](SystemConfiguration& c) { c.systemSettings.outputs[7].priority = 24; }, "priority 24"},
        {"power state 2",
         [](SystemConfiguration& c) { c.systemSettings.outputs[1].powerState = 2; },
         "High 2: power state 2 out of range"},
        {"function 9", [](SystemConfiguration& c) { c.systemSettings.outputs[2].function = 9; },
         "function 9"},
        {"timeout 7", [](SystemConfiguration& c) { c.systemSettings.outputs[3].timeout = 7; },
         "timeout 7"},
        {"two modules 2", [](SystemConfiguration& c) { c.systemSettings.twoModules = 2; },
         "switch modules value 2 out of range"},
        {"page count 6", [](SystemConfiguration& c) { c.buttonPadSettings.pageCount = 6; },
         "button pages 6 out of range"},
        {"reserved pad value 10",
         [](SystemConfiguration& c) { c.buttonPadSettings.padReservedB = 10; },
         "pad reserved B 10 out of range"},
        {"current limit step 256, which a byte holds as 0",
         [](SystemConfiguration& c) { c.systemSettings.currentLimitStep = 256; }, ""},
        {"a button driving an output with the value 2",
         [](SystemConfiguration& c) { c.buttonPadSettings.buttonPages[0][0].drivesOutput[0] = 2; },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemConfiguration configuration;
        c.edit(configuration);
        Bytes bytes;
        ASSERT_EQ(AssembleConfiguration(configuration, bytes).code, 0);
        SystemConfiguration loaded;
        const FileResult read = ReadConfiguration(loaded, bytes);
        if (*c.reason) {
            EXPECT_EQ(read.code, 2);
            EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
            EXPECT_EQ(loaded, SystemConfiguration()) << "a refused file changes nothing";
        } else {
            // The low byte is what a file can hold of these.
            EXPECT_EQ(read.code, 0);
            EXPECT_NE(loaded, configuration);
        }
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
