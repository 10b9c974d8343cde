#include "platform/ui_language.h"

#include "platform/paths.h"

namespace qv::platform {

Lang system_ui_lang() {
  // The order in which POSIX picks the messages' locale; an empty value is unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = env_var(name);
    if (value && !value->empty()) return lang_for_locale(*value);
  }
  return Lang::en;
}

}  // namespace qv::platform
