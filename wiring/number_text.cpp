#include "number_text.h"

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
