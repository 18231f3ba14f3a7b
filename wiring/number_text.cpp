#include "number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vnk::wiring {

std::string ShortestText(double value) {
    // The fewest significant digits that read back as the same double (what to_chars gives,
    // which the browser's standard library lacks for doubles).
    std::array<char, 40> buffer{};
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, value);
        if (std::strtod(buffer.data(), nullptr) == value) break;
    }
    std::string text(buffer.data());
    // Plain decimals for every length a plan holds: 1e+02 reads 100.
    if (text.find('e') != std::string::npos && std::abs(value) >= 1e-4 && std::abs(value) < 1e15) {
        std::snprintf(buffer.data(), buffer.size(), "%.6f", value);
        text = buffer.data();
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string RoundedText(double value, int decimals) {
    // The digits of the double itself decide, not the double times a power of ten (which is
    // rounded again): 2.675 is stored a hair below and reads 2.67, while 0.125 is exact and
    // reads 0.13. Twenty more places are as good as exact for the figures shown here.
    std::array<char, 400> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals + 20, value);
    std::string text(buffer.data());
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    const std::size_t point = text.find('.');
    const bool up = text[point + 1 + decimals] >= '5';
    std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
    if (up) {
        int at = static_cast<int>(digits.size()) - 1;
        while (at >= 0 && digits[at] == '9')
            digits[at--] = '0';
        if (at < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[at];
    }
    std::string rounded = digits.substr(0, digits.size() - decimals);
    if (decimals > 0) rounded += '.' + digits.substr(digits.size() - decimals);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + rounded;
}

}  // namespace vnk::wiring

namespace vnk::wiring {

std::string AmountText(double value) {
    std::string text = RoundedText(value, 2);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace vnk::wiring

namespace vnk::wiring {

TypedNumber ReadTypedNumber(std::string_view typed) {
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {true, std::nullopt};
    std::string text(typed.substr(first, typed.find_last_not_of(" \t") - first + 1));
    for (char& c : text)
        if (c == ',') c = '.';
    // Digits and one point only: no signs, exponents, "inf" or "nan" that strtod would take.
    if (text.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(text.begin(), text.end(), '.') > 1 ||
        text.find_first_of("0123456789") == std::string::npos)
        return {false, std::nullopt};
    // Read by hand: strtod follows the process's locale, which a desktop sets from the user's.
    double whole = 0;
    double scale = 1;
    bool afterPoint = false;
    int digits = 0;
    for (const char c : text) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (++digits > 15) return {false, std::nullopt};  // beyond what a double keeps exactly
        whole = whole * 10 + (c - '0');
        if (afterPoint) scale *= 10;
    }
    return {true, whole / scale};
}

}  // namespace vnk::wiring
