#include "client/install_dirs.h"

#include <algorithm>
#include <iostream>

#include "core/json_read.h"
#include "core/json_text.h"
#include "core/utf8.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace qv {

namespace fs = std::filesystem;
using platform::Hive;

const std::vector<std::string> KNOWN_ROOTS = {
    R"(C:\WeGameApps\英雄联盟)",          R"(D:\WeGameApps\英雄联盟)",
    R"(E:\WeGameApps\英雄联盟)",          R"(E:\LOL\LOL(26))",
    R"(C:\Riot Games\League of Legends)", R"(D:\Riot Games\League of Legends)",
    R"(E:\Riot Games\League of Legends)", R"(F:\Riot Games\League of Legends)",
};

namespace {

const char* const kUninstallKeys[] = {
    R"(SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall)",
    R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall)",
};
const char* const kRiotKeys[] = {
    R"(SOFTWARE\WOW6432Node\Riot Games\League of Legends)",
    R"(SOFTWARE\Riot Games\League of Legends)",
};
const Hive kHives[] = {Hive::LocalMachine, Hive::CurrentUser};

// A registry value that is not text is not what the client writes: it ends
// the registry step it was met in, keeping what that step found so far.
struct UnexpectedRegistryValue {};

bool is_folder(const std::string& text) {
  if (text.empty()) return false;
  std::error_code ec;
  return fs::is_directory(platform::path_from_utf8(text), ec);
}

std::string text_value(const platform::RegistryKey& key, const std::string& name, bool& found) {
  auto value = key.value(name);
  found = value.has_value();
  if (!value) return {};
  if (!value->is_text) throw UnexpectedRegistryValue{};
  return value->text;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

void add_uninstall_folders(const platform::Registry& registry, std::vector<std::string>& roots) {
  try {
    for (Hive hive : kHives) {
      for (const char* path : kUninstallKeys) {
        auto key = registry.open(hive, path);
        if (!key) continue;
        std::size_t count = key->subkey_count();
        for (std::size_t i = 0; i < count; ++i) {
          auto name = key->subkey_name(i);
          if (!name) continue;
          auto sub = key->open(*name);
          if (!sub) continue;
          bool found = false;
          std::string display = text_value(*sub, "DisplayName", found);
          if (!found) continue;
          if (display.find("英雄联盟") == std::string::npos &&
              display.find("League of Legends") == std::string::npos) {
            continue;
          }
          std::string uninstall = text_value(*sub, "UninstallString", found);
          if (!found) continue;
          std::string program = trim_char(trim(uninstall), '"');
          auto cut = std::find_if(program.rbegin(), program.rend(), is_separator);
          std::string folder =
              cut == program.rend() ? std::string() : std::string(program.begin(), cut.base() - 1);
          if (is_folder(folder)) roots.push_back(folder);
        }
      }
    }
  } catch (const UnexpectedRegistryValue&) {
  }
}

void add_install_locations(const platform::Registry& registry, std::vector<std::string>& roots) {
  try {
    for (Hive hive : kHives) {
      for (const char* path : kRiotKeys) {
        auto key = registry.open(hive, path);
        if (!key) continue;
        bool found = false;
        std::string location = text_value(*key, "InstallLocation", found);
        if (found && is_folder(location)) roots.insert(roots.begin(), location);
      }
    }
  } catch (const UnexpectedRegistryValue&) {
  }
}

// "...\Riot Games\Riot Client" -> "...\Riot Games\League of Legends".
void add_riot_client_neighbours(std::vector<std::string>& roots) {
  const std::vector<std::string> walk = roots;
  for (std::string entry : walk) {
    while (!entry.empty() && (entry.back() == '\\' || entry.back() == platform::path_separator())) {
      entry.pop_back();
    }
    auto cut = std::find_if(entry.rbegin(), entry.rend(), is_separator);
    if (cut == entry.rend()) continue;
    std::string last(cut.base(), entry.end());
    if (last != "Riot Client") continue;
    std::string parent(entry.begin(), cut.base() - 1);
    std::string neighbour = parent + platform::path_separator() + "League of Legends";
    if (is_folder(neighbour)) roots.insert(roots.begin(), neighbour);
  }
}

}  // namespace

std::vector<fs::path> client_markers() {
  return {fs::path("lockfile"), fs::path("LeagueClient") / "lockfile",
          fs::path("Game") / "Logs" / "LeagueClient Logs", fs::path("Logs") / "LeagueClient Logs"};
}

bool has_client_marker(const fs::path& folder) {
  for (const auto& marker : client_markers()) {
    std::error_code ec;
    if (fs::exists(folder / marker, ec)) return true;
  }
  return false;
}

fs::path settings_file_for_reading() {
  auto appdata = platform::env_var("APPDATA");
  fs::path base =
      appdata && !appdata->empty() ? platform::path_from_utf8(*appdata) : platform::home_dir();
  return base / "Quorvane" / "paths.json";
}

std::optional<std::string> _saved_root() {
  if (auto env = platform::env_var("LOL_ROOT"); env && is_folder(*env)) return *env;
  auto bytes = platform::read_file(settings_file_for_reading());
  if (!bytes) return std::nullopt;
  auto doc = parse_json(utf8_repair(*bytes));
  if (!doc || !doc->is_object()) return std::nullopt;
  auto root = get_str(*doc, "lol_root");
  if (root && is_folder(*root)) return root;
  return std::nullopt;
}

std::vector<std::string> discover_roots() { return discover_roots(platform::system_registry()); }

std::vector<std::string> discover_roots(const platform::Registry& registry) {
  std::vector<std::string> roots;
  auto saved = _saved_root();
  if (saved) roots.push_back(*saved);
  add_uninstall_folders(registry, roots);
  add_install_locations(registry, roots);
  add_riot_client_neighbours(roots);
  roots.insert(roots.end(), KNOWN_ROOTS.begin(), KNOWN_ROOTS.end());

  std::vector<std::string> kept;
  std::vector<std::string> kept_lower;
  for (const auto& root : roots) {
    std::string lower = ascii_lower(root);
    if (!is_folder(root) ||
        std::find(kept_lower.begin(), kept_lower.end(), lower) != kept_lower.end()) {
      continue;
    }
    kept.push_back(root);
    kept_lower.push_back(lower);
  }
  if (saved) {
    auto it = std::find(kept_lower.begin(), kept_lower.end(), ascii_lower(*saved));
    if (it != kept_lower.end()) {
      auto index = it - kept_lower.begin();
      std::rotate(kept.begin(), kept.begin() + index, kept.begin() + index + 1);
    }
  }
  return kept;
}

std::optional<std::string> ask_install_path() {
  std::ostream& out = platform::console_out();
  out << "\n"
      << "没能自动找到英雄联盟的安装目录。\n"
      << "请把它粘贴到这里（例如 C:\\WeGameApps\\英雄联盟 或 E:\\LOL\\LOL(26)）\n"
      << "直接回车则退出：\n"
      << "> " << std::flush;
  auto line = platform::read_console_line();
  if (!line) return std::nullopt;
  std::string answer = trim_char(trim_char(trim(*line), '"'), '\'');
  if (answer.empty()) return std::nullopt;
  if (!is_folder(answer)) {
    out << "这个目录不存在：" << answer << std::endl;
    return std::nullopt;
  }
  if (!has_client_marker(platform::path_from_utf8(answer))) {
    out << "目录存在，但里面找不到 lockfile 或客户端日志，\n"
        << "请确认选的是客户端根目录（国际服是 ...\\League of Legends）。" << std::endl;
    return std::nullopt;
  }
  return answer;
}

}  // namespace qv
