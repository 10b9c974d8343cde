#pragma once
// The launcher's settings, read once from the environment at start.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct LauncherSettings {
  bool SHOW_LANG = false;  // language selector shown
  int DATA_PORT = 8765;    // the data service's port and the page's
  // DATA_PORT's text when it is no port number; the service is then not started.
  std::optional<std::string> bad_data_port;
  std::filesystem::path HERE;     // the executable's folder
  std::filesystem::path CFG_DIR;  // where paths.json is written
};

// SHOW_LANG is on only for exactly "1"; DATA_PORT defaults to 8765 when unset;
// CFG_DIR is APPDATA/Quorvane, or here/Quorvane when APPDATA is unset or empty.
LauncherSettings read_launcher_settings(const std::filesystem::path& here);

// A decimal whole number in 1..65535, white space around it allowed.
std::optional<int> parse_port(std::string_view text);

}  // namespace qv
