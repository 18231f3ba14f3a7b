#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vnk::catalog {

// A catalog's rule for choosing among a message's plural forms, read from its header's
// "Plural-Forms: nplurals=2; plural=(n != 1);" and evaluated for any count. The expression is the
// C subset gettext allows: n, whole numbers, ! * / % + - < <= > >= == != && || ?: and brackets.
class PluralForms {
  public:
    // English's rule: two forms, the second for any count but 1.
    PluralForms();
    ~PluralForms();
    PluralForms(PluralForms&&) noexcept;
    PluralForms& operator=(PluralForms&&) noexcept;

    struct Parsed;
    // The rule in a header's Plural-Forms value, or why it cannot be read.
    static Parsed Parse(std::string_view value);

    int count() const { return count_; }
    // The form for `n`: always below count(); a rule that gives more, or divides by zero, gives
    // the first form.
    int formFor(std::uint64_t n) const;

    struct Node;

  private:
    int count_ = 2;
    std::unique_ptr<Node> rule_;
};

struct PluralForms::Parsed {
    std::optional<PluralForms> forms;
    std::string problem;  // "" when read
};

}  // namespace vnk::catalog
