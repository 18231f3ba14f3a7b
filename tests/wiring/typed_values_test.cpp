// What a user types into the plan's number fields, and the unit a plan starts in for a locale.
#include <gtest/gtest.h>

#include "number_text.h"
#include "wiring_plan.h"

namespace vnk::wiring {
namespace {

// Two results are kept apart: whether the text could be read, and the value it gave. An empty or
// blank field reads successfully as no value, which differs both from a typed 0 and from text that
// is refused.
TEST(TypedNumber, ReadsWhatAUserTypesAndNothingElse) {
    struct Case {
        const char* typed;
        bool read;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"20", true, 20},
        {" 12.5 ", true, 12.5},
        {"12,5", true, 12.5},
        {"0.1", true, 0.1},
        {".5", true, 0.5},
        {"12.", true, 12},
        {"0", true, 0},
        {"", true, std::nullopt},
        {"   ", true, std::nullopt},
        {"-5", false, {}},
        {"+5", false, {}},
        {"1e3", false, {}},
        {"inf", false, {}},
        {"nan", false, {}},
        {"1.2.3", false, {}},
        {".", false, {}},
        {"12 A", false, {}},
        {"1 000", false, {}},
        {"1234567890123456", false, {}},
    };
    for (const Case& c : cases) {
        const TypedNumber number = ReadTypedNumber(c.typed);
        EXPECT_EQ(number.read, c.read) << '"' << c.typed << '"';
        // For refused text only the flag is checked, so these cases demand nothing of the value
        // left behind.
        if (c.read) {
            EXPECT_EQ(number.value, c.value) << '"' << c.typed << '"';
        }
    }
}

// The country part decides, not the language: es_US gives feet and en_GB metres. Either separator,
// a lower-case country and an encoding suffix are accepted, and a locale without a country falls
// back to metres.
TEST(DefaultLengthUnit, FeetWhereTheCountryMeasuresInFeet) {
    struct Case {
        const char* locale;
        LengthUnit unit;
    };
    const Case cases[] = {
        {"en_US", LengthUnit::Feet},
        {"en-US", LengthUnit::Feet},
        {"es_US.UTF-8", LengthUnit::Feet},
        {"en_us", LengthUnit::Feet},
        {"my_MM", LengthUnit::Feet},
        {"en_GB", LengthUnit::Metres},
        {"de_DE.UTF-8", LengthUnit::Metres},
        {"pt-BR", LengthUnit::Metres},
        {"en", LengthUnit::Metres},
        {"C", LengthUnit::Metres},
        {"", LengthUnit::Metres},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultLengthUnit(c.locale), c.unit) << c.locale;
}

}  // namespace
}  // namespace vnk::wiring
