/*
 * Turns a locale tag or the process's environment into one of the names in kLanguages.
 * SpokenLanguage does the matching; its empty answer sends the LANGUAGE list on to its next entry
 * and becomes English in MatchLanguage. The views returned point at constants, so they outlive the
 * argument.
 */
#include "language_choice.h"

#include <cctype>
#include <cstdlib>

namespace vnk::catalog {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::string_view SpokenLanguage(std::string_view tag) {
    const std::string first = Lower(tag.substr(0, tag.find_first_of("-_.@")));
    if (first.empty()) return "";
    // The tag was cut at "_", so "pt_BR.UTF-8" arrives as "pt", which the loop below would not
    // find.
    if (first == "pt") return "pt_BR";
    for (const std::string_view language : kLanguages)
        if (language == first) return language;
    return "";
}

std::string_view MatchLanguage(std::string_view tag) {
    const std::string_view spoken = SpokenLanguage(tag);
    return spoken.empty() ? kSourceLanguage : spoken;
}

std::string_view EnvironmentLanguage(const char* language, const char* lcAll,
                                     const char* lcMessages, const char* lang) {
    if (language && *language) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view spoken = SpokenLanguage(list.substr(0, colon));
            if (!spoken.empty()) return spoken;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // The first variable set ends the search, even with a language not spoken: "ja_JP" in LC_ALL
    // gives English whatever LANG holds.
    for (const char* locale : {lcAll, lcMessages, lang})
        if (locale && *locale) return MatchLanguage(locale);
    return kSourceLanguage;
}

std::string_view ProcessLanguage() {
    return EnvironmentLanguage(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                               std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace vnk::catalog
