#pragma once
// The language the user's desktop speaks, for a window that follows it.
#include "core/lang.h"

namespace qv::platform {

// Chinese when the user's UI language is (Windows: GetUserDefaultUILanguage;
// elsewhere the first set of LC_ALL, LC_MESSAGES, LANG starts "zh"), else English.
Lang system_ui_lang();

}  // namespace qv::platform
