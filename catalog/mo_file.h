#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plural_forms.h"

namespace vnk::catalog {

// The largest compiled catalog read: many times the editor's own.
inline constexpr std::size_t kMaxCatalogBytes = 4u << 20;

// A compiled gettext catalog (.mo), read from its bytes: each message by its context and English
// text, with its translated forms, and the header's plural rule.
class MoFile {
  public:
    struct Read;
    // The catalog in `bytes` (either byte order), or why not: anything cut short, pointing
    // outside the bytes, larger than kMaxCatalogBytes, or with an unreadable plural rule.
    static Read FromBytes(std::span<const std::uint8_t> bytes);

    // The translation of `english` in `context` ("" for none); none when the catalog lacks it
    // or leaves it empty.
    std::optional<std::string_view> find(std::string_view context, std::string_view english) const;
    // The form for `n` of a message with plural forms; none when the catalog lacks it.
    std::optional<std::string_view> findPlural(std::string_view context, std::string_view english,
                                               std::uint64_t n) const;

    const PluralForms& pluralForms() const { return plural_; }
    std::size_t size() const { return messages_.size(); }
    // The header's value for `field` ("Language"), or "".
    std::string headerField(std::string_view field) const;

  private:
    std::unordered_map<std::string, std::vector<std::string>> messages_;  // "context\4english"
    std::string header_;
    PluralForms plural_;
};

struct MoFile::Read {
    std::optional<MoFile> file;
    std::string problem;  // "" when read
};

}  // namespace vnk::catalog
