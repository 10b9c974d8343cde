#include "core/lang.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Lang, EachClientLocaleGetsItsLanguage) {
  const std::pair<const char*, Lang> cases[] = {
      {"zh_CN", Lang::zh},    {"zh_SG", Lang::zh},
      {"", Lang::zh},  // a client that does not say
      {"zh_TW", Lang::zh_tw}, {"zh_HK", Lang::zh_tw},
      {"zh_MO", Lang::zh_tw}, {"zh_TW.UTF-8", Lang::zh_tw},  // a desktop's locale
      {"en_US", Lang::en},    {"ko_KR", Lang::en},
      {"C.UTF-8", Lang::en},
  };
  for (const auto& [locale, lang] : cases) EXPECT_EQ(lang_for_locale(locale), lang) << locale;
}

TEST(Lang, EveryLanguageHasOneExactCode) {
  for (Lang lang : all_langs()) EXPECT_EQ(lang_from_code(lang_code(lang)), lang) << lang_code(lang);
  EXPECT_EQ(all_lang_codes(), (std::vector<std::string>{"zh", "en", "zh_TW"}));
  for (const char* other : {"", "EN", "zh_tw", "zh_CN", "fr"})
    EXPECT_FALSE(lang_from_code(other)) << other;
}

}  // namespace
}  // namespace qv
