#pragma once
// The launcher's language choice: automatic (the default) or one language.
// Automatic words the window in the system's UI language and lets the data
// service follow the client; a chosen language holds for both.
#include <optional>
#include <string_view>
#include <vector>

#include "core/lang.h"

namespace qv {

struct LangChoice {
  std::optional<Lang> lang;  // absent: automatic

  static const LangChoice automatic, zh, en;
  bool operator==(const LangChoice&) const = default;
};

inline constexpr LangChoice LangChoice::automatic{};
inline constexpr LangChoice LangChoice::zh{Lang::zh};
inline constexpr LangChoice LangChoice::en{Lang::en};

// Automatic, then every language, in the order the window offers them.
std::vector<LangChoice> lang_choices();

// The window's language: the chosen one, else the system's.
Lang window_lang(LangChoice choice, Lang system_lang);
// The data service's language; absent: the client's own.
std::optional<Lang> service_lang(LangChoice choice);

// The language's code ("zh", "en"); "" for automatic, which the settings file leaves out.
std::string_view lang_choice_code(LangChoice choice);
// The choice a settings file's code names; automatic for any other text.
LangChoice lang_choice_from_code(std::string_view code);

}  // namespace qv
