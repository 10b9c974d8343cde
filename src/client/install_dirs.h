#pragma once
// Where the client is installed: the folder the user chose, the registry, the
// Riot Client neighbour and the usual folders; and the console question.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace platform {
class Registry;
}

// The usual install folders (Windows paths, tried as written).
extern const std::vector<std::string> KNOWN_ROOTS;

// Paths, relative to an install folder, whose presence marks a client folder.
std::vector<std::filesystem::path> client_markers();
bool has_client_marker(const std::filesystem::path& folder);

// The settings file: `Quorvane/paths.json` under APPDATA (home when unset).
std::filesystem::path settings_file_for_reading();

std::optional<std::string> _saved_root();
std::vector<std::string> discover_roots();
std::vector<std::string> discover_roots(const platform::Registry& registry);
std::optional<std::string> ask_install_path();

}  // namespace qv
