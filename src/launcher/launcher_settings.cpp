/*
 * Builds the launcher's start settings in layers: the struct's defaults, then DATA_PORT as checked
 * by parse_port, then the values saved in paths.json.
 */
#include "launcher/launcher_settings.h"

#include "core/utf8.h"
#include "launcher/saved_settings.h"
#include "platform/app_dirs.h"
#include "platform/paths.h"
#include "platform/ui_language.h"

namespace qv {

std::optional<int> parse_port(std::string_view text) {
  const std::string digits = trim(text);
  if (digits.empty()) return std::nullopt;
  int port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
    // Tested after each digit, so a long run of digits returns here before port can overflow:
    // 65536 fails at its fifth digit, 065535 passes.
    if (port > 65535) return std::nullopt;
  }
  if (port < 1) return std::nullopt;
  return port;
}

LauncherSettings read_launcher_settings(const std::filesystem::path& exe_dir) {
  LauncherSettings s;
  if (auto text = platform::env_var("DATA_PORT")) {
    if (auto port = parse_port(*text)) {
      s.data_port = *port;
    } else {
      // data_port keeps its default here; the saved port below is skipped too, since DATA_PORT is
      // set.
      s.bad_data_port = *text;
    }
  }
  s.exe_dir = exe_dir;
  s.settings_dir = platform::settings_dir();
  const SavedSettings saved = read_saved_settings(s.settings_dir / "paths.json");
  s.lang = saved.lang;
  // A port picked in the window holds unless DATA_PORT says otherwise.
  if (saved.port && !platform::env_var("DATA_PORT")) s.data_port = *saved.port;
  s.system_lang = platform::system_ui_lang();
  return s;
}

}  // namespace qv
