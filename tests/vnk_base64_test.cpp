#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base64.h"

namespace {

using vnk::json::DecodeBase64;
using vnk::json::EncodeBase64;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Base64, MatchesTheRfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(EncodeBase64(Bytes(plain)), encoded);
        EXPECT_EQ(DecodeBase64(encoded), Bytes(plain));
    }
}

TEST(Base64, UsesTheStandardAlphabetForEveryByte) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    const std::string text = EncodeBase64(all);
    EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
    EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");
    EXPECT_EQ(DecodeBase64(text), all);
}

TEST(Base64, RefusesAnythingButTheCanonicalForm) {
    const char* invalid[] = {
        "Zg",          // padding missing
        "Zg=",         // length not a multiple of 4
        "Zm\n9",       // line break inside
        "Zm 9",        // space inside
        "Zm9-",        // URL-safe alphabet
        "Z===",        // three pads
        "====",        // only padding
        "Zg==Zm9v",    // padding in the middle
        "Zh==",        // stray bits in the last character
        "Zm9=",        // stray bits with one pad
        "Zm\xC3\xA9",  // non-ASCII
    };
    for (const char* text : invalid) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DecodeBase64(text).has_value());
    }
}

}  // namespace
