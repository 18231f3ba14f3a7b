#include <string_view>

#include "mo_file.h"
#include "plural_forms.h"
#include "properties.h"

namespace vnk::fuzz {

std::string CheckCatalog(std::span<const std::uint8_t> data) {
    // The bytes as a compiled catalog: read or refused, never outside them.
    const catalog::MoFile::Read read = catalog::MoFile::FromBytes(data);
    if (read.file) {
        const catalog::MoFile& file = *read.file;
        for (const std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 21ull, 111ull, ~0ull}) {
            const int form = file.pluralForms().formFor(n);
            if (form < 0 || form >= file.pluralForms().count())
                return "a plural form beyond the rule's count";
            (void)file.findPlural("", "{1} custom icon", n);
        }
        (void)file.find("", "Ignition");
        (void)file.headerField("Language");
    } else if (read.problem.empty()) {
        return "refused without a reason";
    }
    // The same bytes as a header's plural rule.
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const catalog::PluralForms::Parsed parsed = catalog::PluralForms::Parse(text);
    if (parsed.forms) {
        for (std::uint64_t n = 0; n < 200; ++n) {
            const int form = parsed.forms->formFor(n);
            if (form < 0 || form >= parsed.forms->count())
                return "a plural form beyond the rule's count";
        }
    } else if (parsed.problem.empty()) {
        return "a rule refused without a reason";
    }
    return {};
}

}  // namespace vnk::fuzz
