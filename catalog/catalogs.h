#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "mo_file.h"

namespace vnk::catalog {

// The editor's words in every language it has a catalog for. Asked per call with the language,
// so one process can write JSON in English while it shows the user German. English is the
// source: its words are the catalog's keys and need no catalog.
class Catalogs {
  public:
    // Takes the compiled catalog of `language`, replacing one taken before; "" when read, else
    // why not (the language then keeps what it had).
    std::string add(std::string_view language, std::span<const std::uint8_t> bytes);
    bool has(std::string_view language) const;

    // `english` (in `context`, "" for none) in `language`; the English where the catalog lacks it.
    std::string_view text(std::string_view language, std::string_view context,
                          std::string_view english) const;
    // The form for `n` of a message with plural forms, by the language's own rule; English's
    // rule and words where the catalog lacks it.
    std::string_view plural(std::string_view language, std::string_view context,
                            std::string_view english, std::string_view englishPlural,
                            std::uint64_t n) const;

  private:
    std::map<std::string, MoFile, std::less<>> files_;
};

// `pattern` with its numbered placeholders "{1}", "{2}", … replaced by `values` in order; a
// translation may reorder them. "{{" and "}}" stand for braces; a placeholder without its
// value stays as written.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace vnk::catalog
