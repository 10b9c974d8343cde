#include "platform/ui_language.h"

#include <windows.h>

#include "platform/utf16_win32.h"

namespace qv::platform {

Lang system_ui_lang() {
  // The UI language's locale name ("zh-TW"), read as a client locale is.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  const LCID id = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (LCIDToLocaleName(id, name, LOCALE_NAME_MAX_LENGTH, 0) <= 0) return Lang::en;
  std::string locale = narrow(name);
  for (char& c : locale)
    if (c == '-') c = '_';
  return lang_for_locale(locale);
}

}  // namespace qv::platform
