#include "launcher/lang_choice.h"

namespace qv {

Lang window_lang(LangChoice choice, Lang system_lang) {
  switch (choice) {
    case LangChoice::zh:
      return Lang::zh;
    case LangChoice::en:
      return Lang::en;
    case LangChoice::automatic:
      break;
  }
  return system_lang;
}

std::optional<Lang> service_lang(LangChoice choice) {
  if (choice == LangChoice::automatic) return std::nullopt;
  return window_lang(choice, Lang::zh);
}

std::string_view lang_choice_code(LangChoice choice) {
  switch (choice) {
    case LangChoice::zh:
      return "zh";
    case LangChoice::en:
      return "en";
    case LangChoice::automatic:
      break;
  }
  return "";
}

LangChoice lang_choice_from_code(std::string_view code) {
  if (code == "zh") return LangChoice::zh;
  if (code == "en") return LangChoice::en;
  return LangChoice::automatic;
}

}  // namespace qv
