// The installed desktop files name one another and the file format: the file type must match
// what the writer puts at the start of every file, and the entry, the metainfo and the icons
// must agree on their names, or a desktop quietly ignores them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "configuration_io.h"
#include "system_configuration.h"
#include "test_support.h"

namespace {

using vnk::testing::Bytes;

const std::filesystem::path kSource = VNK_SOURCE_DIR;
const std::filesystem::path kPackaging = kSource / "packaging";
const std::string kAppId = "example.varnok.CorvaneConfigurator";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first capture of `pattern` in `text`, or "" when it does not occur.
std::string Find(const std::string& text, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : std::string();
}

std::vector<std::string> FindAll(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex expression(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

const std::string& MimeXml() {
    static const std::string text = ReadText(kPackaging / "varnok-corvane-configuration.xml");
    return text;
}

TEST(Packaging, FileTypeMagicIsWhatEverySavedFileStartsWith) {
    const std::string type = Find(MimeXml(), "<mime-type type=\"([^\"]+)\"");
    EXPECT_EQ(type, "application/x-varnok-corvane-configuration");
    EXPECT_EQ(FindAll(MimeXml(), "<glob pattern=\"([^\"]+)\""), std::vector<std::string>{"*.vnk"});
    const std::string offset = Find(MimeXml(), "<match type=\"string\" offset=\"([0-9]+)\"");
    const std::string magic = Find(MimeXml(), "<match [^>]*value=\"([^\"]+)\"");
    ASSERT_EQ(offset, "0");
    ASSERT_EQ(magic.size(), 10u);

    vnk::SystemConfiguration twoModulesWithIcons;
    twoModulesWithIcons.systemSettings.twoModules = 1;
    vnk::testing::AddCustomIcon(twoModulesWithIcons, vnk::testing::DrawnIcon(1),
                                vnk::testing::DrawnIcon(2));
    for (const vnk::SystemConfiguration& configuration :
         {vnk::SystemConfiguration(), twoModulesWithIcons}) {
        Bytes bytes;
        ASSERT_TRUE(vnk::AssembleConfiguration(configuration, bytes).ok());
        ASSERT_GE(bytes.size(), magic.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + magic.size()), magic);
    }
}

TEST(Packaging, DesktopEntryMetainfoAndIconsAgree) {
    const std::string type = Find(MimeXml(), "<mime-type type=\"([^\"]+)\"");
    const std::string desktop = ReadText(kPackaging / "corvane-configurator.desktop");
    EXPECT_EQ(Find(desktop, "\nMimeType=([^\n]*)"), type + ";");
    // %f: the desktop hands over the file that was opened.
    EXPECT_EQ(Find(desktop, "\nExec=([^\n]*)"), "corvane-configurator %f");

    const std::string metainfo = ReadText(kPackaging / (kAppId + ".metainfo.xml"));
    EXPECT_EQ(Find(metainfo, "<id>([^<]*)</id>"), kAppId);
    // The editor tells the desktop its windows belong to corvane-configurator.desktop.
    EXPECT_EQ(Find(metainfo, "<launchable type=\"desktop-id\">([^<]*)<"),
              "corvane-configurator.desktop");
    EXPECT_EQ(Find(metainfo, "<mediatype>([^<]*)<"), type);
    EXPECT_EQ(FindAll(metainfo, "<binary>([^<]*)<"),
              (std::vector<std::string>{"corvane-configurator", "vnk"}));
    EXPECT_FALSE(Find(metainfo, "<image>(https://[^<]+\\.png)</image>").empty());

    const std::string icon = Find(desktop, "\nIcon=([^\n]*)");
    ASSERT_FALSE(icon.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(kSource / "resources/app-icon" / (icon + ".svg")));
    EXPECT_EQ(Find(MimeXml(), "<icon name=\"([^\"]+)\""), icon);
}

TEST(Packaging, EveryIconSizeHoldsAPictureOfThatSize) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const Bytes png =
            vnk::testing::ReadBytes(kSource / "resources/app-icon" /
                                    ("corvane-configurator-" + std::to_string(size) + ".png"));
        ASSERT_GE(png.size(), 24u);
        ASSERT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
        auto bigEndian = [&](std::size_t at) {
            return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 |
                   std::uint32_t(png[at + 2]) << 8 | std::uint32_t(png[at + 3]);
        };
        EXPECT_EQ(bigEndian(16), std::uint32_t(size));
        EXPECT_EQ(bigEndian(20), std::uint32_t(size));
    }
}

}  // namespace
