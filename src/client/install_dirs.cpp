#include "client/install_dirs.h"

#include "platform/app_dirs.h"

#include <algorithm>

#include "core/json_read.h"
#include "core/json_text.h"
#include "core/utf8.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/registry.h"

namespace qv {

namespace fs = std::filesystem;
using platform::Hive;

namespace {

constexpr const char* kUninstallKeys[] = {
    R"(SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall)",
    R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall)",
};
constexpr const char* kRiotKeys[] = {
    R"(SOFTWARE\WOW6432Node\Riot Games\League of Legends)",
    R"(SOFTWARE\Riot Games\League of Legends)",
};
constexpr Hive kHives[] = {Hive::LocalMachine, Hive::CurrentUser};
// WeGame records the Chinese client's folder here.
constexpr const char* kTencentKey = R"(Software\Tencent\LOL)";
// A file larger than this is not the Riot Client's install list.
constexpr std::size_t kMaxInstallsFileBytes = 1 << 20;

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
    if (auto key = registry.open(Hive::CurrentUser, kTencentKey)) {
      bool found = false;
      std::string location = text_value(*key, "InstallPath", found);
      if (found && is_folder(location)) roots.insert(roots.begin(), location);
    }
  } catch (const UnexpectedRegistryValue&) {
  }
}

// A path from the Riot Client's file ("d:/x/riot client/../LeagueClient/") in
// the platform's form, dot-dot parts folded, without a trailing separator.
std::string folded(const std::string& text) {
  std::string out = platform::path_to_utf8(platform::path_from_utf8(text).lexically_normal());
  while (out.size() > 1 && is_separator(out.back())) out.pop_back();
  return out;
}

std::string parent_of(const std::string& folder) {
  auto cut = std::find_if(folder.rbegin(), folder.rend(), is_separator);
  return cut == folder.rend() ? std::string() : std::string(folder.begin(), cut.base() - 1);
}

std::string last_part(const std::string& folder) {
  auto cut = std::find_if(folder.rbegin(), folder.rend(), is_separator);
  return std::string(cut.base(), folder.end());
}

// The Riot Client's list of installs: each `associated_client` key is a game's
// folder (the Tencent build names its LeagueClient subfolder, whose parent is
// the install), and `rc_default` is the Riot Client's exe, whose folder sits
// beside "League of Legends" (international) or inside the install (Tencent).
void add_riot_client_installs(const DiscoveryContext& context, std::vector<std::string>& roots) {
  auto bytes =
      platform::read_file_prefix(riot_client_installs_file(context), kMaxInstallsFileBytes + 1);
  if (!bytes || bytes->size() > kMaxInstallsFileBytes) return;
  auto doc = parse_json(utf8_repair(*bytes));
  if (!doc || !doc->is_object()) return;
  const Json& games = member(*doc, "associated_client");
  if (games.is_object()) {
    for (const auto& [key, value] : games.items()) {
      std::string folder = folded(key);
      if (ascii_lower(last_part(folder)) == "leagueclient") folder = parent_of(folder);
      if (is_folder(folder)) roots.push_back(folder);
    }
  }
  if (auto exe = get_str(*doc, "rc_default")) {
    const std::string beside = parent_of(parent_of(folded(*exe)));
    if (beside.empty()) return;
    const std::string international = beside + platform::path_separator() + "League of Legends";
    if (is_folder(international)) roots.push_back(international);
    if (has_client_marker(platform::path_from_utf8(beside))) roots.push_back(beside);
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

DiscoveryContext DiscoveryContext::system() {
  return {platform::system_registry(), platform::env_var, platform::settings_file()};
}

fs::path riot_client_installs_file(const DiscoveryContext& context) {
  auto data = context.env("PROGRAMDATA");
  fs::path base = platform::path_from_utf8(data && !data->empty() ? *data : R"(C:\ProgramData)");
  return base / "Riot Games" / "RiotClientInstalls.json";
}

std::vector<fs::path> client_markers() {
  return {fs::path("lockfile"), fs::path("LeagueClient") / "lockfile",
          fs::path("Game") / "Logs" / "LeagueClient Logs", fs::path("Logs") / "LeagueClient Logs",
          fs::path("LeagueClient") / "Logs" / "LeagueClient Logs"};
}

bool has_client_marker(const fs::path& folder) {
  for (const auto& marker : client_markers()) {
    std::error_code ec;
    if (fs::exists(folder / marker, ec)) return true;
  }
  return false;
}

std::optional<std::string> saved_root(const DiscoveryContext& context) {
  if (auto env = context.env("LOL_ROOT"); env && is_folder(*env)) return *env;
  auto bytes = platform::read_file(context.settings_file);
  if (!bytes) return std::nullopt;
  auto doc = parse_json(utf8_repair(*bytes));
  if (!doc || !doc->is_object()) return std::nullopt;
  auto root = get_str(*doc, "lol_root");
  if (root && is_folder(*root)) return root;
  return std::nullopt;
}

std::vector<std::string> discover_roots(const std::optional<std::string>& chosen_root) {
  return discover_roots(DiscoveryContext::system(), chosen_root);
}

std::vector<std::string> discover_roots(const DiscoveryContext& context,
                                        const std::optional<std::string>& chosen_root) {
  std::vector<std::string> roots;
  auto saved = chosen_root && is_folder(*chosen_root) ? chosen_root : saved_root(context);
  if (saved) roots.push_back(*saved);
  add_uninstall_folders(context.registry, roots);
  add_install_locations(context.registry, roots);
  add_riot_client_neighbours(roots);
  add_riot_client_installs(context, roots);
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

std::pair<std::string, TypedFolder> check_typed_folder(std::string_view typed) {
  std::string answer = trim_char(trim_char(trim(std::string(typed)), '"'), '\'');
  if (answer.empty()) return {answer, TypedFolder::empty};
  if (!is_folder(answer)) return {answer, TypedFolder::missing};
  if (!has_client_marker(platform::path_from_utf8(answer)))
    return {answer, TypedFolder::not_client};
  return {answer, TypedFolder::ok};
}

}  // namespace qv
