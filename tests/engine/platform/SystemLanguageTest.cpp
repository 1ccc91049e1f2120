/*
 * Checks how a locale string becomes an English language name, and how the system language is
 * picked from an override and a list of locales. The first suite covers the parsing of a single
 * locale. The second covers the order of the sources and the warning logged for an override that
 * is not recognised. Two outcomes are kept apart throughout: an empty name means that the locale
 * names no language, while "Unknown" means that it names one without a known English name.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {
namespace {

struct LocaleCase {
  const char* locale;
  const char* language;  // "" when the locale names no language
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, GivesTheEnglishNameOfTheLanguage) {
  EXPECT_EQ(LanguageNameFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// Region, encoding and modifier are ignored and case does not matter, except that Chinese depends
// on region or script: CN gives the simplified form, TW and Hant the traditional one, and a bare
// zh neither.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest,
                         ::testing::Values(LocaleCase{"fr_FR.UTF-8", "French"}, LocaleCase{"pt_BR", "Portuguese"},
                                           LocaleCase{"pt-PT", "Portuguese"}, LocaleCase{"de_DE@euro", "German"},
                                           LocaleCase{"es_MX.utf8", "Spanish"}, LocaleCase{"en", "English"},
                                           LocaleCase{"EN_us", "English"}, LocaleCase{"it_IT", "Italian"},
                                           LocaleCase{"nb_NO", "Norwegian"}, LocaleCase{"sr_RS@latin", "SerboCroatian"},
                                           LocaleCase{"zh_CN.UTF-8", "ChineseSimplified"},
                                           LocaleCase{"zh_TW", "ChineseTraditional"},
                                           LocaleCase{"zh_Hant_HK", "ChineseTraditional"}, LocaleCase{"zh", "Chinese"},
                                           LocaleCase{"sw_KE", "Unknown"}, LocaleCase{"tlh", "Unknown"},
                                           LocaleCase{"C", ""}, LocaleCase{"C.UTF-8", ""}, LocaleCase{"POSIX", ""},
                                           LocaleCase{"", ""}, LocaleCase{"12_34", ""}),
                         // Named by the locale, its punctuation as underscores.
                         [](const ::testing::TestParamInfo<LocaleCase>& aInfo) {
                           // Test names may not be empty, so the empty locale gets a word of its
                           // own.
                           std::string name = *aInfo.param.locale ? aInfo.param.locale : "Empty";
                           for (char& c : name) {
                             // isalnum is undefined for negative values, which a plain char can
                             // hold, hence the cast.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

struct ResolveCase {
  const char* name;
  // An empty string means no override, and the locales decide.
  const char* override;
  std::vector<std::string> locales;
  const char* language;
};

class ResolveLanguageTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveLanguageTest, TakesTheOverrideThenTheFirstLocaleThatNamesALanguage) {
  // Must exist before the call below, so that the warning is captured.
  LogCapture log;
  const ResolveCase& resolve = GetParam();
  EXPECT_EQ(ResolveSystemLanguage(resolve.override, resolve.locales), resolve.language);
  EXPECT_EQ(log.Count(LogLevel::Warning), std::string(resolve.name) == "unknown_override" ? 1u : 0u);
}

// An override may be a language name in any case or a locale, so de_AT gives German. An unknown
// one ends the search: Klingon gives "Unknown" although fr_FR follows. In the same way sw_KE names
// a language and stops the search before fr_FR, whereas "C" and the empty locale are passed over.
INSTANTIATE_TEST_SUITE_P(Sources, ResolveLanguageTest,
                         ::testing::Values(ResolveCase{"override_wins", "Spanish", {"fr_FR.UTF-8"}, "Spanish"},
                                           ResolveCase{"override_without_case", "portuguese", {}, "Portuguese"},
                                           ResolveCase{"override_as_locale", "de_AT", {"fr_FR"}, "German"},
                                           ResolveCase{"override_listed_but_not_translated", "Italian", {}, "Italian"},
                                           ResolveCase{"unknown_override", "Klingon", {"fr_FR"}, "Unknown"},
                                           ResolveCase{"first_locale", "", {"fr_FR.UTF-8", "de_DE"}, "French"},
                                           ResolveCase{"skips_c_locale", "", {"C", "", "pt_BR.UTF-8"}, "Portuguese"},
                                           ResolveCase{"unlisted_language", "", {"sw_KE", "fr_FR"}, "Unknown"},
                                           ResolveCase{"nothing_known", "", {"C"}, "Unknown"},
                                           ResolveCase{"no_locale", "", {}, "Unknown"}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

}  // namespace
}  // namespace engine
