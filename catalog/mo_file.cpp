/*
 * Turns the bytes of a compiled gettext catalog into a map from message key to translated forms,
 * then answers lookups from that map. FromBytes settles the byte order by the magic number, walks
 * the two string tables in step, and reads the plural rule from the header entry once both are
 * done. StringAt throws Problem on a bad position, which FromBytes turns into the reason it
 * returns. Text is copied, so a finished MoFile no longer needs the bytes.
 */
#include "mo_file.h"

namespace vnk::catalog {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
// What separates a message's context from its English text in the catalog's keys.
constexpr char kContextEnd = '\x04';

std::string Key(std::string_view context, std::string_view english) {
    std::string key;
    if (!context.empty()) {
        key.assign(context);
        key += kContextEnd;
    }
    key += english;
    return key;
}

// Reads the catalog's 32-bit words in its own byte order.
class Words {
  public:
    Words(std::span<const std::uint8_t> bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    std::optional<std::uint32_t> at(std::uint64_t offset) const {
        // Offsets are 64-bit although the file's are 32-bit, so a table position near the top of
        // the range cannot wrap round and pass this check.
        if (offset + 4 > bytes_.size()) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            // Byte i carries bits 8*i and up; in a swapped file it is taken from the other end, so
            // 00 00 00 1C reads as 28.
            const std::uint32_t byte = bytes_[offset + (swapped_ ? 3 - i : i)];
            value |= byte << (8 * i);
        }
        return value;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    bool swapped_;
};

struct Problem {
    std::string text;
};

// String `index` of the table at `table`: its length and offset, then its bytes.
std::string_view StringAt(std::span<const std::uint8_t> bytes, const Words& words,
                          std::uint64_t table, std::uint64_t index) {
    const auto length = words.at(table + 8 * index);
    const auto offset = words.at(table + 8 * index + 4);
    if (!length || !offset) throw Problem{"a table runs past the end"};
    // The string is followed by its terminating NUL, which its length leaves out.
    if (std::uint64_t{*offset} + *length + 1 > bytes.size())
        throw Problem{"a string runs past the end"};
    return {reinterpret_cast<const char*>(bytes.data()) + *offset, *length};
}

// Splits at each NUL, so "Datei\0Dateien" gives two forms. Text without one gives a single form,
// empty for empty text.
std::vector<std::string> Forms(std::string_view text) {
    std::vector<std::string> forms;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\0', start);
        forms.emplace_back(
            text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos) return forms;
        start = end + 1;
    }
}

}  // namespace

MoFile::Read MoFile::FromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxCatalogBytes) return {std::nullopt, "the catalog is too large"};
    // The header words read below end at byte 20, so past this check their optionals hold a value
    // and can be dereferenced.
    if (bytes.size() < 28) return {std::nullopt, "not a compiled catalog"};
    bool swapped = false;
    if (Words(bytes, false).at(0) != kMagic) {
        swapped = true;
        if (Words(bytes, true).at(0) != kMagic) return {std::nullopt, "not a compiled catalog"};
    }
    const Words words(bytes, swapped);
    // Revisions 0 and 1 share the tables read here; a later major revision may not.
    if ((*words.at(4) >> 16) > 1) return {std::nullopt, "a catalog of a later format"};
    const std::uint64_t count = *words.at(8);
    const std::uint64_t originals = *words.at(12);
    const std::uint64_t translations = *words.at(16);
    // Each string has an 8-byte entry in both tables, 16 bytes together. This bounds the loop
    // before it starts; StringAt still checks each entry.
    if (count > bytes.size() / 16) return {std::nullopt, "more strings than the catalog holds"};
    try {
        MoFile file;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string_view english = StringAt(bytes, words, originals, i);
            const std::string_view translated = StringAt(bytes, words, translations, i);
            // A message with plural forms keys by its singular; its plural follows a NUL.
            english = english.substr(0, english.find('\0'));
            // The entry with the empty key is the catalog's header. It is kept apart, so size()
            // does not count it and find never returns it.
            if (english.empty()) {
                file.header_.assign(translated);
                continue;
            }
            // The key still has its context and separator, the form Key builds for lookups. A
            // repeated key replaces the earlier entry.
            file.messages_[std::string(english)] = Forms(translated);
        }
        const std::string rule = file.headerField("Plural-Forms");
        // Without the field, plural_ keeps the English rule its constructor gave it.
        if (!rule.empty()) {
            PluralForms::Parsed parsed = PluralForms::Parse(rule);
            if (!parsed.forms) return {std::nullopt, "its plural rule: " + parsed.problem};
            file.plural_ = std::move(*parsed.forms);
        }
        return {std::move(file), ""};
    } catch (const Problem& problem) {
        return {std::nullopt, problem.text};
    }
}

std::optional<std::string_view> MoFile::find(std::string_view context,
                                             std::string_view english) const {
    const auto found = messages_.find(Key(context, english));
    if (found == messages_.end() || found->second.empty() || found->second[0].empty())
        return std::nullopt;
    // The view points into messages_, so it lasts no longer than this object and its entry.
    return found->second[0];
}

std::optional<std::string_view> MoFile::findPlural(std::string_view context,
                                                   std::string_view english,
                                                   std::uint64_t n) const {
    const auto found = messages_.find(Key(context, english));
    if (found == messages_.end()) return std::nullopt;
    const std::size_t form = static_cast<std::size_t>(plural_.formFor(n));
    // A message may hold fewer forms than the header's rule can choose; a form absent or empty
    // counts as untranslated.
    if (form >= found->second.size() || found->second[form].empty()) return std::nullopt;
    return found->second[form];
}

std::string MoFile::headerField(std::string_view field) const {
    const std::string prefix = std::string(field) + ":";
    std::size_t start = 0;
    while (start < header_.size()) {
        std::size_t end = header_.find('\n', start);
        if (end == std::string::npos) end = header_.size();
        const std::string_view line(header_.data() + start, end - start);
        // The colon is part of the prefix, so asking for "Language" does not stop at
        // "Language-Team:". The comparison is case-sensitive.
        if (line.substr(0, prefix.size()) == prefix) {
            std::string_view value = line.substr(prefix.size());
            while (!value.empty() && value.front() == ' ')
                value.remove_prefix(1);
            return std::string(value);
        }
        start = end + 1;
    }
    return "";
}

}  // namespace vnk::catalog
