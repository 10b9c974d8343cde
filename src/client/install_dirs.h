#pragma once
// Where the client is installed: the folder the user chose, the registry, the
// Riot Client neighbour and the usual folders; and what a folder a person
// typed turns out to be (the view asks and words the answer).
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {
namespace platform {
class Registry;
}

// The usual install folders (Windows paths, tried as written): WeGame's on the
// first three drives, its newer "with classic mode" folder name there too,
// then the older Tencent and the Riot Games places.
inline constexpr std::array<std::string_view, 11> KNOWN_ROOTS = {
    R"(C:\WeGameApps\英雄联盟)",
    R"(D:\WeGameApps\英雄联盟)",
    R"(E:\WeGameApps\英雄联盟)",
    R"(C:\WeGameApps\英雄联盟（含经典模式）)",
    R"(D:\WeGameApps\英雄联盟（含经典模式）)",
    R"(E:\WeGameApps\英雄联盟（含经典模式）)",
    R"(E:\LOL\LOL(26))",
    R"(C:\Riot Games\League of Legends)",
    R"(D:\Riot Games\League of Legends)",
    R"(E:\Riot Games\League of Legends)",
    R"(F:\Riot Games\League of Legends)",
};

// What discovery reads of the machine besides the folders themselves: the
// registry, the environment (LOL_ROOT, PROGRAMDATA) and the settings file the
// launcher writes. Tests hand in fakes.
struct DiscoveryContext {
  const platform::Registry& registry;
  std::function<std::optional<std::string>(const std::string&)> env;
  std::filesystem::path settings_file;
  // This machine's registry, environment and settings file.
  static DiscoveryContext system();
};

// Where the Riot Client lists the games it installed (international client):
// %PROGRAMDATA%\Riot Games\RiotClientInstalls.json.
std::filesystem::path riot_client_installs_file(const DiscoveryContext& context);

// Paths, relative to an install folder, whose presence marks a client folder.
std::vector<std::filesystem::path> client_markers();
bool has_client_marker(const std::filesystem::path& folder);

// LOL_ROOT when it names a folder, else the settings file's lol_root.
std::optional<std::string> saved_root(const DiscoveryContext& context);
// The candidate install folders, best first. `chosen_root`, a folder the user
// picked in this run, stands in for the saved folder when it exists (it may
// not have been saved).
std::vector<std::string> discover_roots(
    const DiscoveryContext& context, const std::optional<std::string>& chosen_root = std::nullopt);
// On this machine.
std::vector<std::string> discover_roots(
    const std::optional<std::string>& chosen_root = std::nullopt);

// What a folder typed at the folder question is.
enum class TypedFolder { empty, missing, not_client, ok };
// The folder as typed, without the blanks and quotes around it, and what it is.
std::pair<std::string, TypedFolder> check_typed_folder(std::string_view typed);

}  // namespace qv
