#include "core/lang.h"

#include <array>

namespace qv {
namespace {

struct LangInfo {
  Lang lang;
  std::string_view code;
  // Locale prefixes that name it. English, the fallback, needs none.
  std::array<std::string_view, 3> locales;
};

// Tried in this order: a locale a longer prefix names is taken before "zh"
// catches every other Chinese one.
constexpr std::array<LangInfo, 3> LANGS = {{
    {Lang::en, "en", {}},
    {Lang::zh_tw, "zh_TW", {"zh_TW", "zh_HK", "zh_MO"}},
    {Lang::zh, "zh", {"zh"}},
}};

constexpr std::array<Lang, 3> ORDER = {Lang::zh, Lang::en, Lang::zh_tw};

}  // namespace

std::span<const Lang> all_langs() { return ORDER; }

Lang lang_for_locale(std::string_view locale) {
  if (locale.empty()) return Lang::zh;
  for (const LangInfo& info : LANGS)
    for (std::string_view prefix : info.locales)
      if (!prefix.empty() && locale.substr(0, prefix.size()) == prefix) return info.lang;
  return Lang::en;
}

std::string_view lang_code(Lang lang) {
  for (const LangInfo& info : LANGS)
    if (info.lang == lang) return info.code;
  return "zh";
}

std::optional<Lang> lang_from_code(std::string_view code) {
  for (const LangInfo& info : LANGS)
    if (info.code == code) return info.lang;
  return std::nullopt;
}

std::vector<std::string> all_lang_codes() {
  std::vector<std::string> codes;
  for (Lang lang : all_langs()) codes.emplace_back(lang_code(lang));
  return codes;
}

}  // namespace qv
