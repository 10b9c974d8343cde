#pragma once
// The launcher's settings, read once at start from the environment, the
// desktop's language and paths.json.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/lang.h"
#include "launcher/lang_choice.h"

namespace qv {

struct LauncherSettings {
  // The data service's port and the page's: env DATA_PORT, else the one
  // picked in the window (paths.json), else 8765.
  int data_port = 8765;
  // DATA_PORT's text when it is no port number; the service is then not started.
  std::optional<std::string> bad_data_port;
  std::filesystem::path exe_dir;            // the executable's folder
  std::filesystem::path settings_dir;       // where paths.json is written
  LangChoice lang = LangChoice::automatic;  // the choice saved in paths.json
  Lang system_lang{};                       // the desktop's, for the automatic choice
};

// data_port defaults to 8765 when DATA_PORT is unset; settings_dir is the one
// discovery reads from.
LauncherSettings read_launcher_settings(const std::filesystem::path& exe_dir);

// A decimal whole number in 1..65535, white space around it allowed.
std::optional<int> parse_port(std::string_view text);

}  // namespace qv
