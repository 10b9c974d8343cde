/*
 * Turns the language choice into the window's language, the service's language and the saved code,
 * an empty optional standing for automatic.
 */
#include "launcher/lang_choice.h"

namespace qv {

std::vector<LangChoice> lang_choices() {
  std::vector<LangChoice> choices{LangChoice::automatic};
  // A language added to all_langs() is offered without a change here.
  for (Lang lang : all_langs()) choices.push_back({lang});
  return choices;
}

Lang window_lang(LangChoice choice, Lang system_lang) { return choice.lang.value_or(system_lang); }

std::optional<Lang> service_lang(LangChoice choice) { return choice.lang; }

std::string_view lang_choice_code(LangChoice choice) {
  return choice.lang ? lang_code(*choice.lang) : std::string_view();
}

LangChoice lang_choice_from_code(std::string_view code) { return {lang_from_code(code)}; }

}  // namespace qv
