// A key no configuration has is named in the message as other long tokens are, cut, and the
// parser reads no more of it than the message needs.
#include <gtest/gtest.h>

#include <string>

#include "json_codec.h"
#include "json_key_bound.h"

namespace {

using vnk::json::kMaxQuotedKeyBytes;
using vnk::json::TextBeforeLongKey;

TEST(JsonKeyBound, ReadingStopsJustPastTheQuotedLengthOfTheFirstLongKey) {
    const std::string longKey(100000, 'k');
    const std::string quoted(kMaxQuotedKeyBytes, 'k');
    const std::string picture(22500, 'A');  // a value as long as a custom icon's picture
    struct Case {
        const char* name;
        std::string text;
        std::size_t readable;  // npos: the whole text
    };
    const std::string top = "{\"" + longKey + "\":1}";
    const std::string nested = R"({"systemSettings":{"outputs":[{},{")" + longKey + "\":1}]}}";
    const Case cases[] = {
        {"at the top", top, 2 + kMaxQuotedKeyBytes + 1},
        {"in an output", nested, nested.find(longKey) + kMaxQuotedKeyBytes + 1},
        {"after a value holding quotes and brackets", R"({"a":"x\"]}{,\"",")" + longKey + "\":1}",
         std::string(R"({"a":"x\"]}{,\"",")").size() + kMaxQuotedKeyBytes + 1},
        {"a key as long as a message quotes whole", "{\"" + quoted + "\":1}", std::string::npos},
        {"long values", R"({"on":")" + picture + R"(","list":[")" + picture + "\"]}",
         std::string::npos},
        {"not JSON", "\"" + longKey, std::string::npos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextBeforeLongKey(c.text), c.readable);
    }
}

TEST(JsonKeyBound, TheMessageQuotesAKeyWholeUpToTheBoundAndCutsALongerOne) {
    const std::string quoted(kMaxQuotedKeyBytes, 'q');
    const std::string head(24, 'k');
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {R"({"systemSettings":{")" + quoted + "\":1}}",
         "systemSettings." + quoted + ": unknown field"},
        {R"({"systemSettings":{")" + std::string(15'000'000, 'k') + "\":1}}",
         "systemSettings." + head + "...: unknown field"},
        {R"({"buttonPadSettings":{"customIcons":[{"on":"","k)" +
             std::string(kMaxQuotedKeyBytes, 'k') + "\":0}]}}",
         "buttonPadSettings.customIcons[0]." + head + "...: unknown field"},
        {"{\"" + std::string(kMaxQuotedKeyBytes + 1, 'k'), head + "...: unknown field"},
    };
    for (const auto& c : cases) {
        vnk::json::Json json;
        EXPECT_EQ(vnk::json::ParseJson(c.text, json), c.problem);
    }
}

}  // namespace
