#include "wiring_plan.h"

#include <cctype>
#include <cmath>
#include <string>

#include "wiring_texts.h"

namespace vnk::wiring {

bool WiringPlan::empty() const {
    for (const FeedPlan& feed : feeds)
        if (!feed.empty()) return false;
    for (const OutputPlan& output : outputs)
        if (!output.empty()) return false;
    return extra.empty();
}

NameCheck CheckName(std::string_view typed) {
    const std::size_t first = typed.find_first_not_of(' ');
    const std::size_t last = typed.find_last_not_of(' ');
    NameCheck check;
    if (first == std::string_view::npos) return check;
    check.name = std::string(typed.substr(first, last - first + 1));
    // Counts characters, not bytes, and refuses what no keyboard types into a name: C0 and C1
    // controls and DEL, and bytes that are not UTF-8.
    int characters = 0;
    const std::string& name = check.name;
    for (std::size_t at = 0; at < name.size();) {
        const unsigned char lead = static_cast<unsigned char>(name[at]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || at + length > name.size()) {
            check.problem = kNameNotText;
            return check;
        }
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(name[at + k]);
            if ((next & 0xC0) != 0x80) {
                check.problem = kNameNotText;
                return check;
            }
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            check.problem = kNameNotText;
            return check;
        }
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            check.problem = kNameControlCharacters;
            return check;
        }
        at += length;
        ++characters;
    }
    if (characters > kMaxNameCharacters) check.problem = kNameTooLong;
    return check;
}

std::string LoadProblem(double amps) {
    return std::isfinite(amps) && amps >= 0 && amps <= kMaxLoadAmps ? ""
                                                                    : std::string(kLoadOutOfRange);
}

std::string RunProblem(double run) {
    return std::isfinite(run) && run > 0 && run <= kMaxRun ? "" : std::string(kRunOutOfRange);
}

double ToFeet(double length, LengthUnit unit) {
    return unit == LengthUnit::Feet ? length : length / kMetresPerFoot;
}

double ToMetres(double length, LengthUnit unit) {
    return unit == LengthUnit::Metres ? length : length * kMetresPerFoot;
}

LengthUnit DefaultLengthUnit(std::string_view locale) {
    // The country follows the language: "en_US", "en-US", "es-us.UTF-8".
    const std::size_t separator = locale.find_first_of("_-");
    if (separator == std::string_view::npos) return LengthUnit::Metres;
    std::string country(locale.substr(separator + 1, 2));
    for (char& c : country)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The United States and the countries that still size cable in feet with it.
    for (const std::string_view feet : {"US", "LR", "MM"})
        if (country == feet) return LengthUnit::Feet;
    return LengthUnit::Metres;
}

}  // namespace vnk::wiring
