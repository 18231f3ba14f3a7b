// Names and reasons in the tool's messages: printed so that a message stays one line.
#include <gtest/gtest.h>

#include <string>

#include "printable.h"

namespace {

using vnk::tool::Printable;
using namespace std::string_literals;

TEST(Printable, EscapesWhatCouldBreakTheLineOrReachTheTerminal) {
    struct Case {
        std::string text;
        const char* printed;
    };
    const Case cases[] = {
        {"plain/name.vnk", "plain/name.vnk"},
        {"", ""},
        {"two\nlines.vnk", "two\\nlines.vnk"},
        {"tab\there\rreturn", "tab\\there\\rreturn"},
        {"back\\slash", "back\\\\slash"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"nul\0byte"s, "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"Geländewagen ✓ 車 🚙", "Geländewagen ✓ 車 🚙"},
        // Bytes that are no UTF-8: a lone continuation, a cut-off sequence, an overlong form
        // and an encoded surrogate.
        {"a\x80z", "a\\x80z"},
        {"cut\xe2\x9c", "cut\\xe2\\x9c"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        // C1 controls, encoded or as single bytes: some terminals take them as commands.
        {"next\xc2\x85line", "next\\xc2\\x85line"},
        {"csi\x9b", "csi\\x9b"},
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
        // Line and paragraph separators break the line on some terminals; the bidirectional
        // controls reorder what follows them. Their neighbours are ordinary text.
        {"a\u2028b\u2029c", "a\\xe2\\x80\\xa8b\\xe2\\x80\\xa9c"},
        {"\u202a\u202b\u202c\u202d\u202e",
         "\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad\\xe2\\x80\\xae"},
        {"cod\u202egnp.vnk", "cod\\xe2\\x80\\xaegnp.vnk"},
        {"\u2066\u2067\u2068\u2069",
         "\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9"},
        {"\u2027\u202f\u2065\u206a", "\u2027\u202f\u2065\u206a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(Printable(c.text), c.printed);
    }
}

TEST(Printable, EveryByteGivesPrintableText) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string printed = Printable(std::string(1, static_cast<char>(byte)));
        for (const char c : printed) {
            const auto u = static_cast<unsigned char>(c);
            EXPECT_TRUE(u >= 0x20 && u < 0x7f) << "byte " << byte << " printed as " << printed;
        }
    }
}

}  // namespace
