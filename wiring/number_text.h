#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vnk::wiring {

// The shortest text that reads back as `value`: 20, 12.5, 0.1. What a user typed shows as typed.
std::string ShortestText(double value);

// `value` rounded once, half away from zero, to `decimals` places (0..6), all of them shown:
// 0.965 -> "0.97", 5 -> "5.0" for one place. "-0" never appears.
std::string RoundedText(double value, int decimals);

}  // namespace vnk::wiring

namespace vnk::wiring {

// A number as typed into a field: spaces around it ignored, a decimal point or comma. Nothing
// typed is no value; `read` is false when the text is not a number.
struct TypedNumber {
    bool read = true;
    std::optional<double> value;
};
TypedNumber ReadTypedNumber(std::string_view typed);

// `value` to 0.01 without trailing zeros: 45, 32.5, 0.33.
std::string AmountText(double value);

}  // namespace vnk::wiring
