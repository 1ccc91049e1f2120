/*
 * Turns locale strings and configured names into a fixed set of English language names.
 * ResolveSystemLanguage makes the decision: a non-empty override is tried as a listed name, then
 * as a locale, and settles the matter even when both fail; without one, the given locales are
 * walked in order. PreferredLocales gathers such a list from the environment and SDL. An empty
 * name means that no language was named, while kUnknownLanguage means that one was named but is
 * not in the table, and the locale search goes on only after the former.
 */
#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Language codes (ISO 639-1, with the old codes some systems still report) to the list's names.
constexpr std::pair<std::string_view, std::string_view> kLanguageCodes[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"bs", "SerboCroatian"}, {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"de", "German"},        {"el", "Greek"},         {"en", "English"},       {"es", "Spanish"},
    {"et", "Estonian"},      {"eu", "Basque"},        {"fi", "Finnish"},       {"fo", "Faroese"},
    {"fr", "French"},        {"he", "Hebrew"},        {"hi", "Hindi"},         {"hr", "SerboCroatian"},
    {"hu", "Hungarian"},     {"id", "Indonesian"},    {"in", "Indonesian"},    {"is", "Icelandic"},
    {"it", "Italian"},       {"iw", "Hebrew"},        {"ja", "Japanese"},      {"ko", "Korean"},
    {"lt", "Lithuanian"},    {"lv", "Latvian"},       {"nb", "Norwegian"},     {"nl", "Dutch"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"sr", "SerboCroatian"}, {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"zh", "Chinese"},
};

// Names that no single code gives.
constexpr std::string_view kOtherNames[] = {"ChineseSimplified", "ChineseTraditional", kUnknownLanguage};

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char can hold.
std::string Lower(std::string_view aText) {
  std::string lower(aText);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

bool IsAlpha(std::string_view aText) {
  return !aText.empty() &&
         std::all_of(aText.begin(), aText.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// The traditional test comes first and so wins a conflict: script "Hans" with region "TW" still
// gives ChineseTraditional. When neither part is recognised, the result stays plain Chinese.
std::string ChineseVariant(std::string_view aScript, std::string_view aRegion) {
  const std::string script = Lower(aScript);
  const std::string region = Lower(aRegion);
  if (script == "hant" || region == "tw" || region == "hk" || region == "mo") return "ChineseTraditional";
  if (script == "hans" || region == "cn" || region == "sg") return "ChineseSimplified";
  return "Chinese";
}

}  // namespace

std::string LanguageNameFromLocale(std::string_view aLocale) {
  // language[_Script][_REGION][.encoding][@modifier], with '-' accepted in place of '_'.
  const std::string_view locale = aLocale.substr(0, aLocale.find_first_of(".@"));
  std::vector<std::string_view> parts;
  size_t start = 0;
  // The <= gives even an empty string one (empty) part, so parts.front() is valid. For "fr_FR" the
  // parts start at 0 and 3, then start becomes 6, past the size of 5, and the loop ends.
  while (start <= locale.size()) {
    const size_t end = std::min(locale.find_first_of("_-", start), locale.size());
    parts.push_back(locale.substr(start, end - start));
    start = end + 1;
  }
  const std::string language = Lower(parts.front());
  // The length test turns away "C" and "POSIX". Three-letter codes pass it but match nothing in
  // the table, so they end as kUnknownLanguage.
  if (language.size() < 2 || language.size() > 3 || !IsAlpha(language)) return {};
  for (const auto& [code, name] : kLanguageCodes) {
    if (code != language) continue;
    if (name != "Chinese") return std::string(name);
    std::string_view script;
    std::string_view region;
    // A part of four characters is taken as the script and any other as the region, the last of
    // each kind winning; "zh_TW" leaves the script empty.
    for (size_t i = 1; i < parts.size(); ++i) (parts[i].size() == 4 ? script : region) = parts[i];
    return ChineseVariant(script, region);
  }
  return std::string(kUnknownLanguage);
}

std::string CanonicalLanguageName(std::string_view aName) {
  const std::string wanted = Lower(aName);
  // Several codes share a name, but the first match is enough because the spelling returned is the
  // same.
  for (const auto& [code, name] : kLanguageCodes) {
    if (Lower(name) == wanted) return std::string(name);
  }
  for (std::string_view name : kOtherNames) {
    if (Lower(name) == wanted) return std::string(name);
  }
  return {};
}

std::string ResolveSystemLanguage(std::string_view aOverride, const std::vector<std::string>& aLocales) {
  if (!aOverride.empty()) {
    if (std::string name = CanonicalLanguageName(aOverride); !name.empty()) return name;
    // A locale whose language is not in the table is refused here so that it reaches the warning.
    // The override "Unknown" itself is already accepted by the name lookup above, without a
    // warning.
    if (std::string name = LanguageNameFromLocale(aOverride); !name.empty() && name != kUnknownLanguage) return name;
    Log::Warning("Unknown language '" + std::string(aOverride) + "'; the system language is Unknown");
    return std::string(kUnknownLanguage);
  }
  for (const std::string& locale : aLocales) {
    // A well-formed but unlisted language also ends the search: {"C", "xx_YY", "fr_FR"} gives
    // Unknown, not French.
    if (std::string name = LanguageNameFromLocale(locale); !name.empty()) return name;
  }
  return std::string(kUnknownLanguage);
}

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> locales;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    if (value != nullptr && value[0] != '\0') locales.emplace_back(value);
  }
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // SDL ends the array with an entry whose language is null. The strings are copied out because
    // the single SDL_free below releases the whole list.
    for (const SDL_Locale* entry = list; entry->language != nullptr; ++entry) {
      std::string locale = entry->language;
      if (entry->country != nullptr) locale += std::string("_") + entry->country;
      locales.push_back(std::move(locale));
    }
    SDL_free(list);
  }
  return locales;
}

}  // namespace engine
