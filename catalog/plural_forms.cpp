/*
 * Parses a plural rule into a tree of Nodes by recursive descent and evaluates that tree for a
 * count. Parse picks two fields out of the header value, checks the number of forms and hands the
 * rule to Parser, whose functions run from loosest to tightest binding: choice, binary, unary.
 * Syntax errors travel as Problem up to Parse, division by zero as DivisionByZero up to formFor.
 * The default constructor uses the same parser for English's rule, so rule_ is set before formFor
 * reads it.
 */
#include "plural_forms.h"

#include <cctype>
#include <vector>

namespace vnk::catalog {

// One operation of the expression, with its operands.
struct PluralForms::Node {
    enum class Kind { Number, N, Not, Binary, Choice } kind = Kind::Number;
    std::uint64_t number = 0;
    std::string op;  // for Binary: "*", "/", "%", "+", "-", "<", "<=", ">", ">=", "==", "!=",
                     // "&&", "||"
    std::unique_ptr<Node> a, b, c;
};

namespace {

using Node = PluralForms::Node;

// Deeper nesting than any language's rule is surely not a rule: refused before it can exhaust
// the stack.
constexpr int kMaxDepth = 64;

struct Problem {
    std::string text;
};

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::unique_ptr<Node> whole() {
        std::unique_ptr<Node> node = choice(0);
        skipSpace();
        // The rule ends at a semicolon or at the end of the text. Anything else left over, as in
        // "n 1", means the expression stopped early and is refused.
        if (at_ < text_.size() && text_[at_] != ';') throw Problem{"unexpected \"" + rest() + "\""};
        return node;
    }

  private:
    // The binary operators by precedence, lowest first, as C has them.
    static const std::vector<std::vector<std::string>>& Levels() {
        static const std::vector<std::vector<std::string>> levels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        return levels;
    }

    // Parses a whole expression, with or without "?:". Both branches recurse into choice, so "n==1
    // ? 0 : n==2 ? 1 : 2" nests its second test in the else branch.
    std::unique_ptr<Node> choice(int depth) {
        if (depth > kMaxDepth) throw Problem{"the rule nests too deeply"};
        std::unique_ptr<Node> condition = binary(0, depth);
        if (!take("?")) return condition;
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Choice;
        node->a = std::move(condition);
        node->b = choice(depth + 1);
        if (!take(":")) throw Problem{"a \"?\" without its \":\""};
        node->c = choice(depth + 1);
        return node;
    }

    // Parses operators of one level, with operands from the next tighter level; past the last
    // level it reads a unary. The loop makes the finished node the left operand of the next, so "n
    // - 2 - 1" means (n - 2) - 1. Such chains do not add to depth; the length limit in Parse
    // bounds them.
    std::unique_ptr<Node> binary(std::size_t level, int depth) {
        if (level == Levels().size()) return unary(depth);
        std::unique_ptr<Node> left = binary(level + 1, depth);
        for (;;) {
            std::string op;
            for (const std::string& candidate : Levels()[level])
                if (peek(candidate) && !(candidate.size() == 1 && followedByEquals(candidate))) {
                    op = candidate;
                    break;
                }
            // No operator of this level follows, so the caller, one level looser, tries its own at
            // the same position.
            if (op.empty()) return left;
            take(op);
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Binary;
            node->op = op;
            node->a = std::move(left);
            node->b = binary(level + 1, depth);
            left = std::move(node);
        }
    }

    std::unique_ptr<Node> unary(int depth) {
        // Checked here as well as in choice, because a run of "!" recurses through unary alone.
        if (depth > kMaxDepth) throw Problem{"the rule nests too deeply"};
        if (peek("!") && !peek("!=")) {
            take("!");
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::Not;
            node->a = unary(depth + 1);
            return node;
        }
        if (take("(")) {
            std::unique_ptr<Node> inner = choice(depth + 1);
            if (!take(")")) throw Problem{"a \"(\" without its \")\""};
            return inner;
        }
        skipSpace();
        // A new Node is of kind Number, so the digit branch below has just the value to set.
        auto node = std::make_unique<Node>();
        if (at_ < text_.size() && text_[at_] == 'n') {
            ++at_;
            node->kind = Node::Kind::N;
            return node;
        }
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            std::uint64_t value = 0;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                // Tested before the multiplication, so the largest number accepted is
                // 10,000,000,009, well within 64 bits.
                if (value > 1'000'000'000) throw Problem{"a number too large"};
                value = value * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
            }
            node->number = value;
            return node;
        }
        throw Problem{at_ < text_.size() ? "unexpected \"" + rest() + "\"" : "the rule ends early"};
    }

    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    // Skips spaces even when the token does not match, leaving at_ on the next token.
    // followedByEquals counts on that, since it looks right behind at_.
    bool peek(std::string_view token) {
        skipSpace();
        return text_.substr(at_, token.size()) == token;
    }
    // "<" in "<=", and "!" in "!=", are not operators of their own.
    bool followedByEquals(std::string_view op) const {
        const std::size_t next = at_ + op.size();
        return (op == "<" || op == ">") && next < text_.size() && text_[next] == '=';
    }
    bool take(std::string_view token) {
        if (!peek(token)) return false;
        at_ += token.size();
        return true;
    }
    std::string rest() const { return std::string(text_.substr(at_, 12)); }

    std::string_view text_;
    std::size_t at_ = 0;
};

struct DivisionByZero {};

// Works in unsigned 64-bit numbers: comparisons give 0 or 1, and a subtraction below zero wraps,
// so "n - 2" for 1 is a huge value that formFor turns into the first form.
std::uint64_t Evaluate(const Node& node, std::uint64_t n) {
    switch (node.kind) {
        case Node::Kind::Number:
            return node.number;
        case Node::Kind::N:
            return n;
        case Node::Kind::Not:
            return Evaluate(*node.a, n) == 0;
        case Node::Kind::Choice:
            return Evaluate(*node.a, n) ? Evaluate(*node.b, n) : Evaluate(*node.c, n);
        case Node::Kind::Binary:
            break;
    }
    const std::string& op = node.op;
    // Both sides of && and || are only evaluated as C would.
    if (op == "&&") return Evaluate(*node.a, n) && Evaluate(*node.b, n);
    if (op == "||") return Evaluate(*node.a, n) || Evaluate(*node.b, n);
    const std::uint64_t a = Evaluate(*node.a, n);
    const std::uint64_t b = Evaluate(*node.b, n);
    if (op == "*") return a * b;
    if (op == "/" || op == "%") {
        // Thrown because the language leaves integer division by zero undefined; formFor answers
        // it with form 0.
        if (b == 0) throw DivisionByZero{};
        return op == "/" ? a / b : a % b;
    }
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "==") return a == b;
    return a != b;
}

// The value of `key=` in "nplurals=2; plural=…;", or none.
std::optional<std::string_view> Field(std::string_view text, std::string_view key) {
    std::size_t at = 0;
    while ((at = text.find(key, at)) != std::string_view::npos) {
        // A key counts just at the start, after a semicolon or after a space. Without this,
        // searching "plural" would stop inside "nplurals". The result runs to the end of the text,
        // so callers find the field's end themselves.
        const bool starts = at == 0 || text[at - 1] == ';' ||
                            std::isspace(static_cast<unsigned char>(text[at - 1]));
        std::size_t after = at + key.size();
        while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])))
            ++after;
        if (starts && after < text.size() && text[after] == '=') return text.substr(after + 1);
        at = after;
    }
    return std::nullopt;
}

}  // namespace

PluralForms::PluralForms() {
    Parser parser("n != 1");
    rule_ = parser.whole();
}
// Defined here, where Node is a complete type; unique_ptr needs that to delete one.
PluralForms::~PluralForms() = default;
PluralForms::PluralForms(PluralForms&&) noexcept = default;
PluralForms& PluralForms::operator=(PluralForms&&) noexcept = default;

PluralForms::Parsed PluralForms::Parse(std::string_view value) {
    const std::optional<std::string_view> count = Field(value, "nplurals");
    const std::optional<std::string_view> rule = Field(value, "plural");
    if (!count || !rule) return {std::nullopt, "no nplurals or plural"};
    int forms = 0;
    std::size_t at = 0;
    while (at < count->size() && std::isspace(static_cast<unsigned char>((*count)[at])))
        ++at;
    // Stops once the value reaches 100, so a long run of digits cannot overflow: "1000" stops at
    // 100 and is refused below. No digits at all leaves 0, refused too.
    while (at < count->size() && std::isdigit(static_cast<unsigned char>((*count)[at])) &&
           forms < 100)
        forms = forms * 10 + ((*count)[at++] - '0');
    if (forms < 1 || forms > 6) return {std::nullopt, "nplurals is not 1 to 6"};
    // Every language's rule is far shorter; a longer one could nest beyond the stack.
    if (rule->size() > 1000) return {std::nullopt, "the rule is too long"};
    try {
        Parser parser(*rule);
        PluralForms parsed;
        parsed.count_ = forms;
        parsed.rule_ = parser.whole();
        return {std::move(parsed), ""};
    } catch (const Problem& problem) {
        return {std::nullopt, problem.text};
    }
}

int PluralForms::formFor(std::uint64_t n) const {
    try {
        const std::uint64_t form = Evaluate(*rule_, n);
        // With "n != 1", 1 gives form 0 and 5 gives form 1. A result of count_ or more becomes 0,
        // so callers can rely on the range.
        return form < static_cast<std::uint64_t>(count_) ? static_cast<int>(form) : 0;
    } catch (const DivisionByZero&) {
        return 0;
    }
}

}  // namespace vnk::catalog
