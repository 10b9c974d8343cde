#pragma once
// The languages a player reads, and their names outside the program: the
// client's locale, the code of the document and of --lang, the settings file.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The language every text a player reads is in: the client's own, Chinese
// unless the client speaks another.
enum class Lang { zh, en, zh_tw };

// Every language, in the order a choice offers them.
std::span<const Lang> all_langs();

// The language of a client locale ("zh_CN", "en_US", "ko_KR"): Traditional
// Chinese for zh_TW, zh_HK and zh_MO (the Taiwan, Hong Kong and Macau
// servers), Chinese for every other zh_* and when the client does not say,
// English for every other.
Lang lang_for_locale(std::string_view locale);

// The language's code in the state document, --lang and paths.json: "zh", "en", "zh_TW".
std::string_view lang_code(Lang lang);
// The language a code names; absent for any other text (codes are exact).
std::optional<Lang> lang_from_code(std::string_view code);
// Every language's code, in the order of all_langs: what --lang accepts.
std::vector<std::string> all_lang_codes();

}  // namespace qv
