#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vnk::catalog {

// The languages the editor speaks, by the names of their catalogs; English is the source.
inline constexpr std::array<std::string_view, 6> kLanguages = {"en", "de", "fr",
                                                               "es", "it", "pt_BR"};
inline constexpr std::string_view kSourceLanguage = "en";

// The language a tag gets ("de-AT", "pt_PT.UTF-8", "fr"): matched on its first part, Portuguese
// of any country getting Brazilian Portuguese; anything else, English.
std::string_view MatchLanguage(std::string_view tag);
// The same, or "" when the tag names no language the editor speaks.
std::string_view SpokenLanguage(std::string_view tag);

// The environment's language, as gettext programs read it: the first language of LANGUAGE's list
// ("de:fr") that the editor speaks, whatever the locale (C included); else the first of LC_ALL,
// LC_MESSAGES and LANG that is set decides ("C" and "POSIX" are English). Unset variables are
// null or empty.
std::string_view EnvironmentLanguage(const char* language, const char* lcAll,
                                     const char* lcMessages, const char* lang);
// The same from this process's environment.
std::string_view ProcessLanguage();

}  // namespace vnk::catalog
