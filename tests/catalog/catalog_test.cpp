// The catalog reader: plural rules, compiled catalogs as msgfmt writes them in either byte
// order, refusals of damaged bytes, and which language the user gets.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "catalogs.h"
#include "language_choice.h"
#include "mo_file.h"
#include "plural_forms.h"

namespace vnk::catalog {
namespace {

std::vector<std::uint8_t> ReadCompiled(const std::string& name) {
    std::ifstream in(std::string(VNK_CATALOG_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PluralForms, EachLanguagesRuleChoosesItsForms) {
    struct Case {
        const char* header;
        std::vector<int> forms;  // for n = 0, 1, 2, 3, 5, 11, 21, 22, 101, 111
    };
    const std::uint64_t counts[] = {0, 1, 2, 3, 5, 11, 21, 22, 101, 111};
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"nplurals=1; plural=0;", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {2, 0, 1, 1, 2, 2, 2, 1, 2, 2}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
         "n%100>=20) ? 1 : 2);",
         {2, 0, 1, 1, 2, 2, 0, 1, 0, 2}},
        {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
         "n%100>=11 ? 4 : 5;",
         {0, 1, 2, 3, 3, 4, 4, 4, 5, 4}},
        // A rule that gives a form beyond nplurals, or divides by zero, gives the first.
        {"nplurals=2; plural=n;", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nplurals=2; plural=1 % (n - n);", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"  nplurals = 2 ;  plural = ! (n == 1) ;", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const PluralForms::Parsed parsed = PluralForms::Parse(c.header);
        ASSERT_TRUE(parsed.forms) << c.header << ": " << parsed.problem;
        std::vector<int> forms;
        for (const std::uint64_t n : counts)
            forms.push_back(parsed.forms->formFor(n));
        EXPECT_EQ(forms, c.forms) << c.header;
    }
    EXPECT_EQ(PluralForms().formFor(1), 0);
    EXPECT_EQ(PluralForms().formFor(0), 1);
}

TEST(PluralForms, RulesThatCannotBeReadAreRefused) {
    const std::string deep =
        "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";";
    std::string chain = "nplurals=2; plural=n";
    while (chain.size() < 1100)
        chain += "+n";
    for (const std::string& header :
         {std::string("plural=n != 1;"), std::string("nplurals=2;"),
          std::string("nplurals=0; plural=0;"), std::string("nplurals=9; plural=0;"),
          std::string("nplurals=2; plural=(n != 1;"), std::string("nplurals=2; plural=n ? 1;"),
          std::string("nplurals=2; plural=n !=;"), std::string("nplurals=2; plural=x;"),
          std::string("nplurals=2; plural=99999999999;"), deep, chain + ";"})
        EXPECT_FALSE(PluralForms::Parse(header).forms) << header;
}

TEST(MoFile, ReadsWhatMsgfmtWritesInEitherByteOrder) {
    for (const char* name : {"sample.de.mo", "sample.de.big.mo"}) {
        const std::vector<std::uint8_t> bytes = ReadCompiled(name);
        const MoFile::Read read = MoFile::FromBytes(bytes);
        ASSERT_TRUE(read.file) << name << ": " << read.problem;
        const MoFile& de = *read.file;
        EXPECT_EQ(de.headerField("Language"), "de");
        EXPECT_EQ(de.find("", "Ignition"), "Z\u00fcndung");
        // One English word, two meanings, two translations.
        EXPECT_EQ(de.find("command", "Load"), "Laden");
        EXPECT_EQ(de.find("electrical", "Load"), "Last");
        EXPECT_EQ(de.find("", "Load"), std::nullopt);
        EXPECT_EQ(de.findPlural("", "{1} custom icon", 1), "{1} eigenes Symbol");
        EXPECT_EQ(de.findPlural("", "{1} custom icon", 0), "{1} eigene Symbole");
        EXPECT_EQ(de.findPlural("", "{1} custom icon", 7), "{1} eigene Symbole");
        // Fuzzy and untranslated entries are not the catalog's.
        EXPECT_EQ(de.find("", "Fuse"), std::nullopt);
        EXPECT_EQ(de.find("", "Strobe"), std::nullopt);
        EXPECT_EQ(de.find("", "Nothing like this"), std::nullopt);
    }
    const MoFile::Read fr = MoFile::FromBytes(ReadCompiled("sample.fr.mo"));
    ASSERT_TRUE(fr.file) << fr.problem;
    EXPECT_EQ(fr.file->findPlural("", "{1} custom icon", 0), "{1} ic\u00f4ne personnalis\u00e9e");
    EXPECT_EQ(fr.file->findPlural("", "{1} custom icon", 2), "{1} ic\u00f4nes personnalis\u00e9es");
}

TEST(MoFile, RefusesDamagedBytesWithoutReadingOutsideThem) {
    const std::vector<std::uint8_t> whole = ReadCompiled("sample.de.mo");
    ASSERT_TRUE(MoFile::FromBytes(whole).file);
    // Cut anywhere: never a catalog with a string outside the bytes.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const MoFile::Read read = MoFile::FromBytes({whole.data(), size});
        if (read.file) {
            EXPECT_GE(size, whole.size() - 1) << "cut at " << size;
        }
    }
    struct Case {
        std::size_t at;
        std::uint8_t value;
        std::string problem;
    };
    const Case cases[] = {
        {0, 0x00, "not a compiled catalog"},
        {6, 0x02, "a catalog of a later format"},           // major revision 2
        {11, 0x7f, "more strings than the catalog holds"},  // the count's top byte
        {15, 0x7f, "a table runs past the end"},            // the originals' table offset
        {23, 0x7f, "a string runs past the end"},  // the first string's offset, via table 2
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> damaged = whole;
        if (c.at == 23) {
            // The first original string's offset: the word after its length.
            const std::size_t table = damaged[12] | damaged[13] << 8;
            damaged[table + 7] = c.value;
        } else {
            damaged[c.at] = c.value;
        }
        const MoFile::Read read = MoFile::FromBytes(damaged);
        EXPECT_FALSE(read.file) << c.problem;
        EXPECT_EQ(read.problem, c.problem);
    }
    std::vector<std::uint8_t> huge(kMaxCatalogBytes + 1, 0);
    EXPECT_EQ(MoFile::FromBytes(huge).problem, "the catalog is too large");
}

TEST(LanguageChoice, ATagMatchesOnItsFirstPart) {
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"},     {"de-AT", "de"},      {"de_CH.UTF-8", "de"}, {"FR-ca", "fr"},
        {"es-419", "es"}, {"it_IT@euro", "it"}, {"pt-BR", "pt_BR"},    {"pt-PT", "pt_BR"},
        {"pt", "pt_BR"},  {"en-GB", "en"},      {"nl-NL", "en"},       {"", "en"},
        {"C", "en"},      {"POSIX", "en"},      {"deu", "en"},
    };
    for (const auto& [tag, language] : cases)
        EXPECT_EQ(MatchLanguage(tag), language) << tag;
}

TEST(LanguageChoice, TheEnvironmentDecidesAsGettextProgramsRead) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang, *expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},
        {nullptr, "it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "it"},
        {"es", "it_IT.UTF-8", nullptr, nullptr, "es"},
        // LANGUAGE counts under the C locale too, unlike glibc's gettext.
        {"de", "C", nullptr, nullptr, "de"},
        {"nl:pt_PT:de", nullptr, nullptr, "fr_FR", "pt_BR"},
        {"nl:sv", nullptr, nullptr, "fr_FR", "fr"},
        {"", "", "", "es_ES", "es"},
        {nullptr, "C", nullptr, "de_DE", "en"},
        {nullptr, "POSIX", nullptr, nullptr, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnvironmentLanguage(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lang ? c.lang : "-");
}

TEST(Catalogs, AskedPerCallWithTheLanguageAndEnglishWhereTheCatalogLacksIt) {
    Catalogs catalogs;
    EXPECT_EQ(catalogs.add("de", ReadCompiled("sample.de.mo")), "");
    EXPECT_EQ(catalogs.add("fr", ReadCompiled("sample.fr.mo")), "");
    EXPECT_TRUE(catalogs.has("de"));
    EXPECT_FALSE(catalogs.has("it"));
    // The same call in two languages, one after the other.
    EXPECT_EQ(catalogs.text("de", "", "Ignition"), "Z\u00fcndung");
    EXPECT_EQ(catalogs.text("en", "", "Ignition"), "Ignition");
    EXPECT_EQ(catalogs.text("it", "", "Ignition"), "Ignition");
    EXPECT_EQ(catalogs.text("de", "electrical", "Load"), "Last");
    EXPECT_EQ(catalogs.text("de", "", "Strobe"), "Strobe");
    // Where the catalog lacks a message: English's words by English's rule.
    EXPECT_EQ(catalogs.plural("fr", "", "{2} custom icon", "{2} custom icons", 0),
              "{2} custom icons");
    EXPECT_EQ(catalogs.plural("fr", "", "{1} custom icon", "{1} custom icons", 0),
              "{1} ic\u00f4ne personnalis\u00e9e");
    EXPECT_EQ(catalogs.plural("en", "", "{1} custom icon", "{1} custom icons", 0),
              "{1} custom icons");
    EXPECT_EQ(catalogs.plural("en", "", "{1} custom icon", "{1} custom icons", 1),
              "{1} custom icon");
    // A catalog that cannot be read leaves the language as it was.
    EXPECT_EQ(catalogs.add("de", std::vector<std::uint8_t>(40, 0)), "not a compiled catalog");
    EXPECT_EQ(catalogs.text("de", "", "Ignition"), "Z\u00fcndung");
}

TEST(Fill, PutsEachValueInItsNumberedPlace) {
    struct Case {
        const char* pattern;
        const char* filled;
    };
    const Case cases[] = {
        {"{1} of {2} A", "45 of 80 A"},
        {"{2} A: {1}", "80 A: 45"},
        {"{1}{1}", "4545"},
        {"{{1}} stays", "{1} stays"},
        {"{3} has no value", "{3} has no value"},
        {"{0} and {x} and {", "{0} and {x} and {"},
        {"}} and }", "} and }"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fill(c.pattern, {"45", "80"}), c.filled) << c.pattern;
}

}  // namespace
}  // namespace vnk::catalog
