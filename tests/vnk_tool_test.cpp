// Drives the vnk binary as installers and scripts do: arguments in, exit status and files out.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base64.h"
#include "configuration_io.h"
#include "editing_session.h"
#include "system_configuration.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A picture whose every byte depends on `seed` and its position, so on/off or slot mix-ups show.
vnk::IconBitmap Picture(int seed) {
    vnk::IconBitmap bitmap;
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i)
        bitmap.pixels[i] = static_cast<std::uint8_t>(seed * 31 + i * 7 + i / 225);
    return bitmap;
}

std::string Base64Of(const vnk::IconBitmap& bitmap) {
    return vnk::json::EncodeBase64(bitmap.pixels);
}

Json IconEntry(int seed) {
    return {{"on", Base64Of(Picture(seed))}, {"off", Base64Of(Picture(seed + 1))}};
}

Json CustomIcons(int count) {
    Json icons = Json::array();
    for (int k = 0; k < count; ++k)
        icons.push_back(IconEntry(k));
    return icons;
}

// Arrays of the right length whose objects set nothing, so every field keeps its default.
Json BlankOutputs() {
    return Json(std::vector<Json>(vnk::kOutputCount, Json::object()));
}
Json BlankPages() {
    const Json page(std::vector<Json>(vnk::kButtonsPerPage, Json::object()));
    return Json(std::vector<Json>(vnk::kPageCount, page));
}

Json WithOutput(int index, const char* field, Json value) {
    Json outputs = BlankOutputs();
    outputs[index][field] = std::move(value);
    return {{"systemSettings", {{"outputs", outputs}}}};
}

Json WithButton(int page, int button, const char* field, Json value, int customIcons = 0) {
    Json pages = BlankPages();
    pages[page][button][field] = std::move(value);
    return {
        {"buttonPadSettings", {{"buttonPages", pages}, {"customIcons", CustomIcons(customIcons)}}}};
}

Json WithPad(const char* field, Json value) {
    return {{"buttonPadSettings", {{field, value}}}};
}

// The configuration written out field by field, as the JSON form lays it out.
Json ModelJson(const vnk::SystemConfiguration& c) {
    Json outputs = Json::array();
    for (const vnk::OutputSettings& o : c.systemSettings.outputs)
        outputs.push_back({{"powerState", o.powerState},
                           {"function", o.function},
                           {"reservedByte", o.reservedByte},
                           {"priority", o.priority},
                           {"openCircuitTestOff", o.openCircuitTestOff},
                           {"timeout", o.timeout},
                           {"memorisedState", o.memorisedState}});
    const vnk::ButtonPadSettings& pad = c.buttonPadSettings;
    Json pages = Json::array();
    for (const auto& page : pad.buttonPages) {
        Json buttons = Json::array();
        for (const vnk::PadButton& b : page) {
            Json drives = Json::array();
            for (int k = 0; k < vnk::kOutputCount; ++k)
                if (b.drivesOutput[k]) drives.push_back(k);
            buttons.push_back({{"icon", b.icon}, {"drivesOutput", drives}});
        }
        pages.push_back(buttons);
    }
    Json icons = Json::array();
    for (int k = 0; k < pad.icons.CustomCount(); ++k)
        icons.push_back({{"on", Base64Of((*pad.icons.customOn)[k])},
                         {"off", Base64Of((*pad.icons.customOff)[k])}});
    Json json;
    json["systemSettings"] = {{"twoModules", c.systemSettings.twoModules},
                              {"currentLimitStep", c.systemSettings.currentLimitStep},
                              {"outputs", outputs}};
    json["buttonPadSettings"] = {{"padReservedA", pad.padReservedA},
                                 {"padReservedB", pad.padReservedB},
                                 {"padReservedC", pad.padReservedC},
                                 {"pageCount", pad.pageCount},
                                 {"buttonPages", pages},
                                 {"customIcons", icons}};
    return json;
}

// A valid configuration with every block edited and two custom icons.
vnk::SystemConfiguration EditedConfiguration() {
    vnk::SystemConfiguration c;
    c.systemSettings.twoModules = 1;
    c.systemSettings.currentLimitStep = 4;
    vnk::OutputSettings& o = c.systemSettings.outputs[7];
    o.powerState = 1;
    o.function = 3;
    o.reservedByte = 200;
    o.openCircuitTestOff = 0;
    o.timeout = 6;
    o.memorisedState = 1;
    c.SetPriority(7, 0);
    c.systemSettings.outputs[23].function = 8;
    vnk::ButtonPadSettings& pad = c.buttonPadSettings;
    pad.padReservedA = 1;
    pad.padReservedB = 9;
    pad.padReservedC = 0;
    pad.pageCount = 5;
    pad.buttonPages[0][0].drivesOutput.fill(0);
    pad.buttonPages[4][11].icon = 66;
    pad.buttonPages[4][11].drivesOutput[23] = 1;
    pad.buttonPages[4][11].drivesOutput[5] = 1;
    pad.buttonPages[2][3].icon = 64;
    for (int k = 0; k < 2; ++k) {
        pad.icons.customOn->push_back(Picture(10 * k));
        pad.icons.customOff->push_back(Picture(10 * k + 5));
    }
    return c;
}

class VnkToolTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vnk_tool_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path At(const std::string& name) const { return dir_ / name; }

    // Arguments starting with '@' name files in the test's folder; so does `input`, the file
    // given as standard input (none when empty).
    Outcome Run(const std::vector<std::string>& args, const std::string& input = "") const {
        std::string command = std::string("'") + VNK_TOOL_PATH + "'";
        for (const std::string& arg : args)
            command += " '" + (arg.starts_with("@") ? At(arg.substr(1)).string() : arg) + "'";
        command += " >'" + At("stdout").string() + "' 2>'" + At("stderr").string() + "'";
        command += " <'" + (input.empty() ? std::string("/dev/null") : At(input).string()) + "'";
        Outcome outcome;
        const int status = std::system(command.c_str());
        if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
        outcome.out = ReadFile(At("stdout"));
        outcome.err = ReadFile(At("stderr"));
        fs::remove(At("stdout"));
        fs::remove(At("stderr"));
        return outcome;
    }

    Outcome Build(const Json& json, const std::string& out = "@out.vnk") const {
        WriteFile(At("in.json"), json.dump());
        return Run({"build", "@in.json", out});
    }

    void Save(const vnk::SystemConfiguration& c, const std::string& name) const {
        ASSERT_EQ(vnk::SaveToFile(c, At(name)).code, 0);
    }

    fs::path dir_;
};

struct ExitCase {
    const char* name;
    std::vector<std::string> args;
    std::function<Json()> json;  // written to in.json when set
    int status;
    const char* errorMentions;  // "" when stderr may say anything
    // Written to in.json as is, for text that is not JSON.
    std::optional<std::string> rawInput = std::nullopt;
    // Run before the tool, given the test's folder: files that are not plain JSON text.
    std::function<void(const fs::path&)> prepare = nullptr;
    const char* standardInput = nullptr;  // a file the tool reads as its standard input
};

constexpr std::uintmax_t kJsonLimit = std::uintmax_t(16) << 20;

// An empty object padded with spaces to `bytes` bytes: valid JSON of any size.
void WritePaddedObject(const fs::path& path, std::uintmax_t bytes) {
    std::string text = "{}";
    text.resize(bytes, ' ');
    WriteFile(path, text);
}

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ExitCase>& ExitCases() {
    const std::vector<std::string> build = {"build", "@in.json", "@out.vnk"};
    const std::vector<std::string> buildFromInput = {"build", "-", "@out.vnk"};
    using namespace std::string_literals;
    static const std::vector<ExitCase> cases = {
        {"Help", {"--help"}, {}, 0, ""},
        {"ShortHelp", {"-h"}, {}, 0, ""},
        {"NoArguments", {}, {}, 1, "vnk new OUT.vnk"},
        {"UnknownCommand", {"verify", "@good.vnk"}, {}, 1, "vnk: unknown command verify\nusage"},
        // An option no command has is named; a file whose name starts with "-" is given as ./-x.
        {"UnknownOption", {"-v"}, {}, 1, "vnk: unknown option -v\nusage"},
        {"CheckUnknownOption", {"check", "--quiet", "@good.vnk"}, {}, 1, "unknown option --quiet"},
        {"DumpUnknownOption", {"dump", "--txt", "@good.vnk"}, {}, 1, "unknown option --txt"},
        {"DumpTextUnknownOption", {"dump", "--text", "-x"}, {}, 1, "unknown option -x"},
        {"BuildUnknownOption",
         {"build", "--force", "@in.json", "@out.vnk"},
         {},
         1,
         "unknown option --force"},
        {"NewUnknownOption", {"new", "-f"}, {}, 1, "unknown option -f"},
        {"CheckWithoutFile", {"check"}, {}, 1, "usage"},
        {"CheckTwoFiles", {"check", "@good.vnk", "@good.vnk"}, {}, 0, ""},
        {"DumpTwoFiles", {"dump", "@good.vnk", "@good.vnk"}, {}, 0, ""},
        {"DumpTextTwoFiles", {"dump", "--text", "@good.vnk", "@good.vnk"}, {}, 1, "usage"},
        {"DumpWithoutFile", {"dump"}, {}, 1, "usage"},
        {"BuildWithoutOut", {"build", "@in.json"}, {}, 1, "usage"},
        {"NewWithoutOut", {"new"}, {}, 1, "usage"},
        {"NewTwoFiles", {"new", "@out.vnk", "@other.vnk"}, {}, 1, "usage"},
        {"CheckOk", {"check", "@good.vnk"}, {}, 0, ""},
        {"CheckDamaged",
         {"check", "@damaged.vnk"},
         {},
         2,
         "damaged: the file's check sum does not match"},
        {"CheckMissing", {"check", "@absent.vnk"}, {}, 2, "absent.vnk"},
        {"CheckFolder", {"check", "@"}, {}, 2, ""},
        {"DumpOk", {"dump", "@good.vnk"}, {}, 0, ""},
        {"DumpDamaged",
         {"dump", "@damaged.vnk"},
         {},
         2,
         "damaged: the file's check sum does not match"},
        {"DumpMissing", {"dump", "@absent.vnk"}, {}, 2, "absent.vnk"},
        {"BuildEmptyObject", build, [] { return Json::object(); }, 0, ""},
        {"BuildMalformed", build, {}, 1, "in.json", R"({"systemSettings": {)"},
        {"BuildTrailingComma", build, {}, 1, "in.json", R"({"systemSettings": {},})"},
        {"BuildMissingInput", {"build", "@absent.json", "@out.vnk"}, {}, 1, "absent.json"},
        {"BuildTopLevelArray", build, [] { return Json::array(); }, 1, ""},
        {"BuildStringNumber", build,
         [] {
             return Json{{"systemSettings", {{"twoModules", "0"}}}};
         },
         1, "systemSettings.twoModules"},
        {"BuildFraction", build,
         [] {
             return Json{{"systemSettings", {{"currentLimitStep", 1.5}}}};
         },
         1, "systemSettings.currentLimitStep"},
        {"BuildWholeFloat",
         build,
         {},
         1,
         "systemSettings.currentLimitStep",
         R"({"systemSettings": {"currentLimitStep": 1.0}})"},
        {"BuildBoolean", build, [] { return WithPad("pageCount", true); }, 1,
         "buttonPadSettings.pageCount"},
        {"BuildNullBlock", build,
         [] {
             return Json{{"systemSettings", nullptr}};
         },
         1, "systemSettings"},
        {"BuildOutputNotObject", build,
         [] {
             Json j = WithOutput(0, "timeout", 1);
             j["systemSettings"]["outputs"][9] = 3;
             return j;
         },
         1, "systemSettings.outputs[9]"},
        {"Build23Outputs", build,
         [] {
             Json j = WithOutput(0, "timeout", 1);
             j["systemSettings"]["outputs"].erase(23);
             return j;
         },
         1, "systemSettings.outputs"},
        {"Build25Outputs", build,
         [] {
             Json j = WithOutput(0, "timeout", 1);
             j["systemSettings"]["outputs"].push_back(Json::object());
             return j;
         },
         1, "systemSettings.outputs"},
        {"Build4Pages", build,
         [] {
             Json j = WithButton(0, 0, "icon", 1);
             j["buttonPadSettings"]["buttonPages"].erase(4);
             return j;
         },
         1, "buttonPadSettings.buttonPages"},
        {"Build11Buttons", build,
         [] {
             Json j = WithButton(0, 0, "icon", 1);
             j["buttonPadSettings"]["buttonPages"][2].erase(0);
             return j;
         },
         1, "buttonPadSettings.buttonPages[2]"},
        {"BuildShortPicture", build,
         [] {
             Json icons = CustomIcons(1);
             icons[0]["off"] = vnk::json::EncodeBase64(std::vector<std::uint8_t>(16872));
             return WithPad("customIcons", icons);
         },
         1, "buttonPadSettings.customIcons[0].off"},
        {"BuildLongPicture", build,
         [] {
             Json icons = CustomIcons(2);
             icons[1]["on"] = vnk::json::EncodeBase64(std::vector<std::uint8_t>(16878));
             return WithPad("customIcons", icons);
         },
         1, "buttonPadSettings.customIcons[1].on"},
        {"BuildInvalidBase64", build,
         [] {
             Json icons = CustomIcons(1);
             std::string text = icons[0]["on"];
             text[100] = '*';
             icons[0]["on"] = text;
             return WithPad("customIcons", icons);
         },
         1, "buttonPadSettings.customIcons[0].on"},
        {"BuildPictureNotString", build,
         [] {
             return WithPad("customIcons", Json::array({{{"on", 0}}}));
         },
         1, "buttonPadSettings.customIcons[0].on"},
        {"BuildValue256", build, [] { return WithOutput(3, "priority", 256); }, 1,
         "systemSettings.outputs[3].priority"},
        // Settings are written as given; the reader is the one to refuse the shared rank.
        {"BuildSharedPriority", build, [] { return WithOutput(1, "priority", 0); }, 3,
         "cannot be saved: holds settings the editor does not allow: High 1 and High 2 share "
         "priority Level 1"},
        {"BuildValueNegative", build, [] { return WithPad("padReservedB", -1); }, 1,
         "buttonPadSettings.padReservedB"},
        {"BuildHugeValue", build,
         [] { return WithOutput(0, "reservedByte", 18446744073709551615ull); }, 1,
         "systemSettings.outputs[0].reservedByte"},
        {"BuildValue255", build, [] { return WithOutput(0, "reservedByte", 255); }, 0, ""},
        {"BuildUnknownTopKey", build,
         [] {
             return Json{{"bogus", 1}};
         },
         1, "bogus"},
        {"BuildUnknownOutputKey", build, [] { return WithOutput(5, "colour", 1); }, 1,
         "systemSettings.outputs[5].colour"},
        {"BuildUnknownIconKey", build,
         [] {
             Json icons = CustomIcons(1);
             icons[0]["dim"] = "";
             return WithPad("customIcons", icons);
         },
         1, "buttonPadSettings.customIcons[0].dim"},
        {"BuildDrivesOutput24", build,
         [] {
             return WithButton(0, 1, "drivesOutput", {2, 24});
         },
         1, "buttonPadSettings.buttonPages[0][1].drivesOutput"},
        {"BuildDrivesOutputNegative", build, [] { return WithButton(3, 0, "drivesOutput", {-1}); },
         1, "buttonPadSettings.buttonPages[3][0].drivesOutput"},
        {"BuildDrivesOutputNotArray", build, [] { return WithButton(3, 0, "drivesOutput", 4); }, 1,
         "buttonPadSettings.buttonPages[3][0].drivesOutput"},
        {"BuildIcon200", build, [] { return WithButton(1, 2, "icon", 200); }, 3, "icon 200"},
        {"BuildIconNegative", build, [] { return WithButton(1, 2, "icon", -1); }, 3, "icon -1"},
        {"BuildIcon2Pow31", build, [] { return WithButton(1, 2, "icon", 2147483648ll); }, 1,
         "buttonPadSettings.buttonPages[1][2].icon"},
        {"BuildIconLastCustom", build, [] { return WithButton(0, 0, "icon", 66, 2); }, 0, ""},
        {"BuildIconPastCustom", build, [] { return WithButton(0, 0, "icon", 67, 2); }, 3,
         "icon 67"},
        {"Build60CustomIcons", build, [] { return WithPad("customIcons", CustomIcons(60)); }, 0,
         ""},
        // Refused before their pictures are decoded: no file can hold them.
        {"Build61CustomIcons", build, [] { return WithPad("customIcons", CustomIcons(61)); }, 1,
         "buttonPadSettings.customIcons: more than 60 entries"},
        {"BuildIntoMissingFolder",
         {"build", "@in.json", "@absent/out.vnk"},
         [] { return Json::object(); },
         2,
         ""},
        // The input is a regular file of at most 16 MiB, or standard input giving as much.
        {"BuildFromDevZero", {"build", "/dev/zero", "@out.vnk"}, {}, 1, "not a regular file"},
        {"BuildFromDevUrandom", {"build", "/dev/urandom", "@out.vnk"}, {}, 1, "not a regular file"},
        {"BuildFromPipeWithoutWriter",
         {"build", "@pipe.json", "@out.vnk"},
         {},
         1,
         "not a regular file",
         std::nullopt,
         [](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0); }},
        {"BuildFromFolder", {"build", "@", "@out.vnk"}, {}, 1, "is a folder"},
        {"BuildFromFileOverTheLimit",
         build,
         {},
         1,
         "too large for a configuration (16777217 bytes",
         std::nullopt,
         [](const fs::path& dir) {
             WriteFile(dir / "in.json", "");
             fs::resize_file(dir / "in.json", kJsonLimit + 1);
         }},
        {"BuildFromFileAtTheLimit",
         build,
         {},
         0,
         "",
         std::nullopt,
         [](const fs::path& dir) { WritePaddedObject(dir / "in.json", kJsonLimit); }},
        {"BuildFromStandardInput", buildFromInput, [] { return WithPad("pageCount", 3); }, 0, "",
         std::nullopt, nullptr, "in.json"},
        {"BuildFromEndlessStandardInput",
         buildFromInput,
         {},
         1,
         "too large for a configuration (more than 16 MiB)",
         std::nullopt,
         [](const fs::path& dir) { fs::create_symlink("/dev/zero", dir / "zero"); },
         "zero"},
        {"BuildFromStandardInputOverTheLimit",
         buildFromInput,
         {},
         1,
         "too large for a configuration (more than 16 MiB)",
         std::nullopt,
         [](const fs::path& dir) { WritePaddedObject(dir / "in.json", kJsonLimit + 1); },
         "in.json"},
        // Numbers beyond a double's range are refused like any other value out of range.
        {"BuildNumberTooLargeForADouble",
         build,
         {},
         1,
         "systemSettings.twoModules: the number",
         R"({"systemSettings":{"twoModules":1e400}})"},
        {"BuildNumberTooSmallForADouble",
         build,
         {},
         1,
         "systemSettings.twoModules: the number",
         R"({"systemSettings":{"twoModules":-1e400}})"},
        {"BuildNumberTooLargeInAnOutput",
         build,
         {},
         1,
         "systemSettings.outputs[2].timeout: the number",
         R"({"systemSettings":{"outputs":[{},{},{"timeout":1e400}]}})"},
        {"BuildNumberTooLargeInsideAnArrayForANumber",
         build,
         {},
         1,
         "systemSettings.currentLimitStep: the number",
         R"({"systemSettings":{"currentLimitStep":[[1e400]]}})"},
        {"BuildIntegerTooLargeFor64Bits",
         build,
         {},
         1,
         "systemSettings.twoModules",
         R"({"systemSettings":{"twoModules":18446744073709551616}})"},
        {"BuildNegativeZero", build, {}, 0, "", R"({"systemSettings":{"twoModules":-0}})"},
        {"BuildArrayForANumber",
         build,
         {},
         1,
         "systemSettings.twoModules: expected an integer, found an array",
         R"({"systemSettings":{"twoModules":[0,0,0]}})"},
        // One document and nothing after it; every key once; every output once per button.
        {"BuildNulThenGarbage", build, {}, 1, "NUL byte at offset 2", "{}\0garbage"s},
        {"BuildNulInsideTheDocument", build, {}, 1, "NUL byte at offset 1", "{\0}"s},
        {"BuildTrailingGarbage", build, {}, 1, "malformed JSON", "{} garbage"},
        // The message quotes no more of a long token than its ends.
        {"BuildUnterminatedLongString",
         build,
         {},
         1,
         "last read: '\"AAAAAAAAAAAAAAAAAAAAAAA...AAAAAAAAAAAA'",
         R"({"systemSettings":")" + std::string(100000, 'A')},
        {"BuildLongNumberOutOfRange",
         build,
         {},
         1,
         "systemSettings.twoModules: the number 100000000000000000000000...000000000000 is out of "
         "range",
         R"({"systemSettings":{"twoModules":1)" + std::string(400, '0') + "}}"},
        {"BuildSecondDocument", build, {}, 1, "malformed JSON", "{}{}"},
        {"BuildDuplicateKey",
         build,
         {},
         1,
         "systemSettings.twoModules: duplicate key",
         R"({"systemSettings":{"twoModules":1,"twoModules":0}})"},
        {"BuildDuplicateBlock",
         build,
         {},
         1,
         "buttonPadSettings: duplicate key",
         R"({"buttonPadSettings":{},"systemSettings":{},"buttonPadSettings":{}})"},
        {"BuildDuplicateKeyInAnOutput",
         build,
         {},
         1,
         "systemSettings.outputs[1].priority: duplicate key",
         R"({"systemSettings":{"outputs":[{},{"priority":3,"timeout":1,"priority":3}]}})"},
        {"BuildDuplicateKeyInAnIcon",
         build,
         {},
         1,
         "buttonPadSettings.customIcons[0].on: duplicate key",
         R"({"buttonPadSettings":{"customIcons":[{"on":"","on":""}]}})"},
        {"BuildUnknownKeyBeforeALongArray",
         build,
         {},
         1,
         "x: unknown field",
         R"({"x":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})"},
        {"BuildRepeatedOutput", build,
         [] {
             return WithButton(0, 1, "drivesOutput", {3, 1, 3});
         },
         1, "buttonPadSettings.buttonPages[0][1].drivesOutput[2]: output 3 is given twice"},
        {"BuildAllOutputsInReverse", build,
         [] {
             Json all = Json::array();
             for (int k = vnk::kOutputCount - 1; k >= 0; --k)
                 all.push_back(k);
             return WithButton(4, 11, "drivesOutput", all);
         },
         0, ""},
        {"BuildDrivesOutput25Entries", build,
         [] {
             Json all = Json::array();
             for (int k = 0; k <= vnk::kOutputCount; ++k)
                 all.push_back(k % vnk::kOutputCount);
             return WithButton(4, 11, "drivesOutput", all);
         },
         1, "buttonPadSettings.buttonPages[4][11].drivesOutput: more than 24 entries"},
        {"New", {"new", "@out.vnk"}, {}, 0, ""},
        {"NewIntoMissingFolder", {"new", "@absent/out.vnk"}, {}, 2, ""},
        // vnk simulate: in.json holds the script.
        {"SimulateScriptFile",
         {"simulate", "@good.vnk", "@in.json"},
         {},
         0,
         "",
         "0 press 1\n100 report\n"},
        {"SimulateStandardInput",
         {"simulate", "--timeline", "@good.vnk"},
         {},
         0,
         "",
         "0 press 1\n",
         nullptr,
         "in.json"},
        {"SimulateStandardInputAsDash",
         {"simulate", "@good.vnk", "-"},
         {},
         0,
         "",
         "0 report\n",
         nullptr,
         "in.json"},
        {"SimulateWrongLine",
         {"simulate", "@good.vnk", "@in.json"},
         {},
         1,
         "line 3: button \"99\" is not on the keypad (1 to 12)",
         "0 report\n\n5 press 99\n"},
        {"SimulateKeyPressedTwice",
         {"simulate", "@good.vnk", "@in.json"},
         {},
         1,
         "line 2: button 4 is already pressed",
         "0 press 4\n9 press 4\n"},
        {"SimulateDamagedFile",
         {"simulate", "@damaged.vnk", "@in.json"},
         {},
         2,
         "damaged.vnk",
         "0 report\n"},
        {"SimulateMissingFile",
         {"simulate", "@absent.vnk", "@in.json"},
         {},
         2,
         "absent.vnk",
         "0 report\n"},
        {"SimulateMissingScript", {"simulate", "@good.vnk", "@absent.txt"}, {}, 1, "absent.txt"},
        {"SimulateUnknownOption",
         {"simulate", "--fast", "@good.vnk"},
         {},
         1,
         "unknown option --fast"},
        {"SimulateWithoutFile", {"simulate"}, {}, 1, "simulate needs a configuration file"},
        {"SimulateTooManyFiles",
         {"simulate", "@good.vnk", "@in.json", "@in.json"},
         {},
         1,
         "too many files",
         "0 report\n"},
    };
    return cases;
}

class VnkExitStatus : public VnkToolTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(VnkExitStatus, IsAsDocumented) {
    const ExitCase& c = GetParam();
    vnk::SystemConfiguration configuration;
    Save(configuration, "good.vnk");
    std::string damaged = ReadFile(At("good.vnk"));
    damaged[100] ^= 0x01;
    WriteFile(At("damaged.vnk"), damaged);
    if (c.json) WriteFile(At("in.json"), c.json().dump());
    if (c.rawInput) WriteFile(At("in.json"), *c.rawInput);
    if (c.prepare) c.prepare(dir_);

    const Outcome outcome = Run(c.args, c.standardInput ? c.standardInput : "");

    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_NE(outcome.err.find(c.errorMentions), std::string::npos) << outcome.err;
    if (c.status == 0) {
        EXPECT_EQ(outcome.err, "");
    } else {
        EXPECT_EQ(outcome.out, "");
    }
    // Only a successful build or new leaves a file behind.
    const bool writes = !c.args.empty() && (c.args[0] == "build" || c.args[0] == "new");
    EXPECT_EQ(fs::exists(At("out.vnk")), writes && c.status == 0);
}

TEST_F(VnkToolTest, SimulatePrintsReportsAndTheTimelineInOrder) {
    vnk::SystemConfiguration configuration;
    configuration.systemSettings.outputs[2].function = 3;  // High 3: hold to strobe
    configuration.systemSettings.outputs[2].openCircuitTestOff = 0;
    Save(configuration, "strobe.vnk");
    WriteFile(At("script"), "# hold High 3\n100 press 3\n1600 release 3\n2500 report\n");
    const Outcome plain = Run({"simulate", "@strobe.vnk", "@script"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.substr(0, plain.out.find('{', 1) + 1),
              "{\"time\": 2500, \"page\": 1, \"ignition\": true, \"current\": 5, \"limit\": 80, "
              "\"lit\": [3], \"outputs\": {");
    EXPECT_NE(plain.out.find("\"High 3\": {\"state\": \"on\", \"openCircuit\": false}"),
              std::string::npos);
    EXPECT_EQ(std::count(plain.out.begin(), plain.out.end(), '\n'), 1);

    const Outcome timeline = Run({"simulate", "--timeline", "@strobe.vnk", "@script"});
    ASSERT_EQ(timeline.status, 0) << timeline.err;
    EXPECT_EQ(timeline.out.substr(0, timeline.out.find("{\"time\": 2500")),
              "{\"time\": 100, \"output\": \"High 3\", \"state\": \"on\"}\n"
              "{\"time\": 1100, \"output\": \"High 3\", \"state\": \"strobing\"}\n"
              "{\"time\": 1600, \"output\": \"High 3\", \"state\": \"on\"}\n");
}

TEST_F(VnkToolTest, HelpAskedForGoesToStandardOutput) {
    for (const char* flag : {"--help", "-h"}) {
        const Outcome outcome = Run({flag});
        EXPECT_EQ(outcome.status, 0);
        for (const char* line : {"vnk check FILE", "vnk dump FILE", "vnk build IN.json OUT.vnk",
                                 "vnk new OUT.vnk", "vnk --help"})
            EXPECT_NE(outcome.out.find(line), std::string::npos) << flag << ": " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VnkExitStatus, testing::ValuesIn(ExitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VnkToolTest, NewWritesTheDefaultFileThatCheckAccepts) {
    ASSERT_EQ(Run({"new", "@new.vnk"}).status, 0);
    EXPECT_EQ(fs::file_size(At("new.vnk")), 529u);
    Save(vnk::SystemConfiguration(), "library.vnk");
    EXPECT_EQ(ReadFile(At("new.vnk")), ReadFile(At("library.vnk")));

    const Outcome check = Run({"check", "@new.vnk"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, "ok\n");
    EXPECT_EQ(check.err, "");
}

TEST_F(VnkToolTest, RefusalNamesTheFileAndTheFailedCheck) {
    Save(vnk::SystemConfiguration(), "good.vnk");
    std::string bytes = ReadFile(At("good.vnk"));
    bytes[20] ^= 0x40;
    WriteFile(At("bad.vnk"), bytes);

    for (const char* command : {"check", "dump"}) {
        SCOPED_TRACE(command);
        const Outcome outcome = Run({command, "@bad.vnk"});
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err, "vnk: " + At("bad.vnk").string() +
                                   ": damaged: the file's check sum does not match\n");
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(VnkToolTest, NamesAndKeysWithControlCharactersArePrintedEscapedOnOneLine) {
    const std::string name = "two\nlines \x1b[2J.vnk";
    WriteFile(At(name), "not a configuration");
    const std::string refusal = "vnk: " + dir_.string() +
                                "/two\\nlines \\x1b[2J.vnk: not a configuration file: 19 "
                                "bytes, at least 21 needed\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"check", "@" + name},
                                                 {"dump", "@" + name},
                                                 {"dump", "--text", "@" + name},
                                                 {"diff", "@" + name, "@" + name}}) {
        SCOPED_TRACE(args[0]);
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.status, 2);
        // diff names each of its files.
        EXPECT_EQ(outcome.err, args[0] == "diff" ? refusal + refusal : refusal);
    }

    // Characters that end the line on a terminal or reorder what follows are escaped too.
    const std::string reordering = "bill\u202eexe.vnk\u2028next\u2066";
    WriteFile(At(reordering), "not a configuration");
    const Outcome check = Run({"check", "@" + reordering, "@" + reordering});
    EXPECT_EQ(check.status, 2);
    EXPECT_NE(
        check.err.find("/bill\\xe2\\x80\\xaeexe.vnk\\xe2\\x80\\xa8next\\xe2\\x81\\xa6: not a "),
        std::string::npos)
        << check.err;

    WriteFile(At(name), R"({"systemSettings":{"odd\nkey\u001b":1}})");
    const Outcome build = Run({"build", "@" + name, "@out.vnk"});
    EXPECT_EQ(build.status, 1);
    EXPECT_EQ(build.err, "vnk: " + dir_.string() +
                             "/two\\nlines \\x1b[2J.vnk: systemSettings.odd\\nkey\\x1b: "
                             "unknown field\n");
    EXPECT_FALSE(fs::exists(At("out.vnk")));
}

// Installers check and convert files in batches: one call, one line for each file in the order
// given, and the worst status.
TEST_F(VnkToolTest, SeveralFilesGiveOneLineEachAndTheWorstStatus) {
    const vnk::SystemConfiguration edited = EditedConfiguration();
    Save(edited, "edited.vnk");
    Save(vnk::SystemConfiguration(), "default.vnk");
    std::string bytes = ReadFile(At("default.vnk"));
    bytes[20] ^= 0x40;
    WriteFile(At("bad.vnk"), bytes);
    const std::string edit = At("edited.vnk").string(), fine = At("default.vnk").string(),
                      bad = At("bad.vnk").string(), absent = At("absent.vnk").string();

    Outcome check = Run({"check", "@edited.vnk", "@bad.vnk", "@default.vnk", "@absent.vnk"});
    EXPECT_EQ(check.status, 2);
    EXPECT_EQ(check.out, edit + ": ok\n" + fine + ": ok\n");
    EXPECT_EQ(check.err, "vnk: " + bad + ": damaged: the file's check sum does not match\nvnk: " +
                             absent + ": cannot open: No such file or directory\n");
    check = Run({"check", "@default.vnk", "@edited.vnk", "@default.vnk"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, fine + ": ok\n" + edit + ": ok\n" + fine + ": ok\n");

    const Outcome dump = Run({"dump", "@edited.vnk", "@bad.vnk", "@default.vnk"});
    EXPECT_EQ(dump.status, 2);
    EXPECT_EQ(dump.err, "vnk: " + bad + ": damaged: the file's check sum does not match\n");
    std::vector<Json> lines;
    std::istringstream out(dump.out);
    for (std::string line; std::getline(out, line);)
        lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 2u) << dump.out;
    EXPECT_EQ(lines[0], Json({{"file", edit}, {"configuration", ModelJson(edited)}}));
    EXPECT_EQ(lines[1],
              Json({{"file", fine}, {"configuration", ModelJson(vnk::SystemConfiguration())}}));

    // A name that would break the line is escaped as in every other message.
    Save(vnk::SystemConfiguration(), "two\nlines.vnk");
    check = Run({"check", "@two\nlines.vnk", "@default.vnk"});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, dir_.string() + "/two\\nlines.vnk: ok\n" + fine + ": ok\n");
}

TEST_F(VnkToolTest, DumpPrintsEveryFieldInModelOrder) {
    const vnk::SystemConfiguration edited = EditedConfiguration();
    Save(edited, "edited.vnk");

    const Outcome outcome = Run({"dump", "@edited.vnk"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Ordered comparison: key order is part of the output.
    EXPECT_EQ(Json::parse(outcome.out), ModelJson(edited));
    EXPECT_EQ(Json::parse(outcome.out)["buttonPadSettings"]["buttonPages"][4][11]["drivesOutput"],
              Json({5, 23}));
}

TEST_F(VnkToolTest, BuildWritesWhatTheLibraryWrites) {
    const vnk::SystemConfiguration edited = EditedConfiguration();
    Save(edited, "expected.vnk");

    const Outcome outcome = Build(ModelJson(edited));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ReadFile(At("out.vnk")), ReadFile(At("expected.vnk")));
}

TEST_F(VnkToolTest, BuildKeepsTheDefaultsOfFieldsLeftOut) {
    vnk::SystemConfiguration expected;
    expected.systemSettings.outputs[2].timeout = 5;
    expected.systemSettings.outputs[20].powerState = 1;
    expected.buttonPadSettings.pageCount = 3;
    vnk::PadButton& button = expected.buttonPadSettings.buttonPages[1][4];
    button.drivesOutput[3] = 1;
    button.drivesOutput[17] = 1;
    expected.buttonPadSettings.buttonPages[0][11].icon = 40;
    Save(expected, "expected.vnk");

    Json outputs = BlankOutputs();
    outputs[2]["timeout"] = 5;
    outputs[20]["powerState"] = 1;
    Json pages = BlankPages();
    pages[1][4]["drivesOutput"] = {17, 3};  // any order
    pages[0][11]["icon"] = 40;
    const Json json = {{"systemSettings", {{"outputs", outputs}}},
                       {"buttonPadSettings", {{"buttonPages", pages}, {"pageCount", 3}}}};

    const Outcome outcome = Build(json);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(ReadFile(At("out.vnk")), ReadFile(At("expected.vnk")));
}

TEST_F(VnkToolTest, DumpThenBuildGivesTheSameBytes) {
    Json edited = ModelJson(EditedConfiguration());
    edited["buttonPadSettings"]["customIcons"].push_back(IconEntry(77));
    const std::pair<const char*, Json> sources[] = {
        {"default", Json::object()},
        {"edited", edited},
    };
    for (const auto& [name, json] : sources) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Build(json, "@first.vnk").status, 0);
        const Outcome dump = Run({"dump", "@first.vnk"});
        ASSERT_EQ(dump.status, 0) << dump.err;
        WriteFile(At("dumped.json"), dump.out);
        const Outcome rebuilt = Run({"build", "@dumped.json", "@second.vnk"});
        ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
        EXPECT_EQ(ReadFile(At("second.vnk")), ReadFile(At("first.vnk")));
    }
}

TEST_F(VnkToolTest, FailingBuildLeavesTheOldFileAlone) {
    const std::pair<Json, int> failures[] = {
        {Json::array(), 1},
        {WithOutput(3, "priority", 256), 1},
        {WithButton(0, 0, "icon", 200), 3},
        {WithPad("customIcons", CustomIcons(61)), 1},
        {WithButton(0, 0, "drivesOutput", {2, 2}), 1},
        {WithOutput(5, "priority", 0), 3},
    };
    for (const auto& [json, status] : failures) {
        SCOPED_TRACE(json.dump().substr(0, 80));
        WriteFile(At("out.vnk"), "precious");
        EXPECT_EQ(Build(json).status, status);
        EXPECT_EQ(ReadFile(At("out.vnk")), "precious");
        // Nothing but the input and the untouched file: no temporary left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
    }
}

// What the library would write but the reader refuses, the tool refuses to write, in check's own
// words.
TEST_F(VnkToolTest, BuildRefusesWhatCheckRefusesWithChecksReason) {
    struct Case {
        const char* name;
        std::function<void(vnk::SystemConfiguration&)> edit;
    };
    const Case cases[] = {
        {"two outputs share a priority",
         [](vnk::SystemConfiguration& c) { c.systemSettings.outputs[4].priority = 0; }},
        {"two outputs of module 2 share a priority",
         [](vnk::SystemConfiguration& c) {
             c.systemSettings.twoModules = 1;
             c.systemSettings.outputs[23].priority = 12;
         }},
        {"power state 2",
         [](vnk::SystemConfiguration& c) { c.systemSettings.outputs[2].powerState = 2; }},
        {"function 9",
         [](vnk::SystemConfiguration& c) { c.systemSettings.outputs[2].function = 9; }},
        {"timeout 7", [](vnk::SystemConfiguration& c) { c.systemSettings.outputs[9].timeout = 7; }},
        {"memorised state 2",
         [](vnk::SystemConfiguration& c) { c.systemSettings.outputs[9].memorisedState = 2; }},
        {"two modules 2", [](vnk::SystemConfiguration& c) { c.systemSettings.twoModules = 2; }},
        {"page count 6", [](vnk::SystemConfiguration& c) { c.buttonPadSettings.pageCount = 6; }},
        {"reserved pad value 10",
         [](vnk::SystemConfiguration& c) { c.buttonPadSettings.padReservedC = 10; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vnk::SystemConfiguration configuration;
        c.edit(configuration);
        Save(configuration, "library.vnk");  // the library stores settings as given
        const Outcome check = Run({"check", "@library.vnk"});
        ASSERT_EQ(check.status, 2);
        const std::string reason = check.err.substr(check.err.find(": ", 5) + 2);

        WriteFile(At("out.vnk"), "precious");
        const Outcome build = Build(ModelJson(configuration));
        EXPECT_EQ(build.status, 3);
        EXPECT_EQ(build.err, "vnk: " + At("out.vnk").string() + ": cannot be saved: " + reason);
        EXPECT_EQ(build.out, "");
        EXPECT_EQ(ReadFile(At("out.vnk")), "precious");
    }
}

// A stored step above what the modules allow counts as the highest they allow: the tool's
// simulation runs at the limit Try it and the editor's words show for the same file.
TEST_F(VnkToolTest, SimulateRunsAFileAtTheLimitTryItAndDumpTextShow) {
    struct Case {
        bool twoModules;
        int step;
        int limit;
    };
    const Case cases[] = {
        {false, 0, 80},   {false, 10, 180},  {false, 11, 180}, {false, 28, 180},
        {false, 29, 180}, {false, 255, 180}, {true, 0, 80},    {true, 10, 180},
        {true, 11, 190},  {true, 28, 360},   {true, 29, 360},  {true, 255, 360},
    };
    WriteFile(At("script"), "0 report\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.twoModules ? "two modules" : "one module") + ", step " +
                     std::to_string(c.step));
        vnk::SystemConfiguration configuration;
        configuration.systemSettings.twoModules = c.twoModules ? 1 : 0;
        configuration.systemSettings.currentLimitStep = c.step;
        Save(configuration, "limit.vnk");

        const Outcome simulate = Run({"simulate", "@limit.vnk", "@script"});
        ASSERT_EQ(simulate.status, 0) << simulate.err;
        EXPECT_EQ(Json::parse(simulate.out)["limit"], c.limit);

        vnk::editor::EditingSession session;
        ASSERT_EQ(session.loadFile(At("limit.vnk").string()).code, 0);
        EXPECT_EQ(session.tryIt().page().limit, c.limit);

        const Outcome text = Run({"dump", "--text", "@limit.vnk"});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_NE(text.out.find("current limit: " + std::to_string(c.limit) + "A"),
                  std::string::npos);
    }
}

}  // namespace
