#include "platform/ui_language.h"

#include <windows.h>

namespace qv::platform {

Lang system_ui_lang() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? Lang::zh : Lang::en;
}

}  // namespace qv::platform
