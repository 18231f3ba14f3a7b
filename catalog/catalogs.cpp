#include "catalogs.h"

#include <vector>

namespace vnk::catalog {

std::string Catalogs::add(std::string_view language, std::span<const std::uint8_t> bytes) {
    MoFile::Read read = MoFile::FromBytes(bytes);
    if (!read.file) return read.problem;
    files_.insert_or_assign(std::string(language), std::move(*read.file));
    return "";
}

bool Catalogs::has(std::string_view language) const {
    return files_.find(language) != files_.end();
}

std::string_view Catalogs::text(std::string_view language, std::string_view context,
                                std::string_view english) const {
    const auto file = files_.find(language);
    if (file == files_.end()) return english;
    return file->second.find(context, english).value_or(english);
}

std::string_view Catalogs::plural(std::string_view language, std::string_view context,
                                  std::string_view english, std::string_view englishPlural,
                                  std::uint64_t n) const {
    const auto file = files_.find(language);
    if (file != files_.end())
        if (const auto found = file->second.findPlural(context, english, n)) return *found;
    return n == 1 ? english : englishPlural;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size();) {
        const char c = pattern[at];
        if ((c == '{' || c == '}') && at + 1 < pattern.size() && pattern[at + 1] == c) {
            text += c;
            at += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', at);
            std::size_t number = 0;
            bool digits = close != std::string_view::npos && close > at + 1 && close - at <= 3;
            for (std::size_t i = at + 1; digits && i < close; ++i) {
                if (pattern[i] < '0' || pattern[i] > '9') digits = false;
                number = number * 10 + static_cast<std::size_t>(pattern[i] - '0');
            }
            if (digits && number >= 1 && number <= given.size()) {
                text += given[number - 1];
                at = close + 1;
                continue;
            }
        }
        text += c;
        ++at;
    }
    return text;
}

}  // namespace vnk::catalog
