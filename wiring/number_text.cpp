#include "number_text.h"

#include <array>
#include <charconv>

namespace vnk::wiring {

std::string ShortestText(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string RoundedText(double value, int decimals) {
    // The digits of the double itself decide, not the double times a power of ten (which is
    // rounded again): 2.675 is stored a hair below and reads 2.67, while 0.125 is exact and
    // reads 0.13. Twenty more places are as good as exact for the figures shown here.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals + 20);
    std::string text(buffer.data(), result.ptr);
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
