#pragma once
// The device's system language as the English name the platform's language list gives it ("English", "French",
// "Portuguese", "ChineseSimplified", ..., "Unknown").

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kUnknownLanguage = "Unknown";

// The language name of a locale such as "fr_FR.UTF-8", "pt-BR", "de" or "zh_Hant_TW"; empty for a locale that
// names no language ("", "C", "POSIX"); kUnknownLanguage for a language missing from the list.
std::string LanguageNameFromLocale(std::string_view aLocale);

// The list's own spelling of aName compared without case ("french" gives "French"); empty when not listed.
std::string CanonicalLanguageName(std::string_view aName);

// The language in force: aOverride (a listed name or a locale; anything else logs a warning and counts as
// unknown) when given, else the first of aLocales that names a language, else kUnknownLanguage.
std::string ResolveSystemLanguage(std::string_view aOverride, const std::vector<std::string>& aLocales);

// The user's locales, most preferred first: LC_ALL, LC_MESSAGES and LANG in the order the C library honours
// them, then what SDL reports (LANGUAGE on Linux, the system settings elsewhere).
std::vector<std::string> PreferredLocales();

}  // namespace engine
