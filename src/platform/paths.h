#pragma once
// Where things are: the executable's folder, the home folder, the environment,
// the process's own command line, and UTF-8 text <-> filesystem paths.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv::platform {

std::filesystem::path executable_dir();
std::filesystem::path home_dir();
// The user's folder for local, machine-bound data: %LOCALAPPDATA% on Windows,
// $XDG_CACHE_HOME (when absolute) or ~/.cache elsewhere.
std::filesystem::path local_data_dir();
// The user's folder for data kept for good: %LOCALAPPDATA% on Windows,
// $XDG_DATA_HOME (when absolute) or ~/.local/share elsewhere.
std::filesystem::path user_data_dir();

// An environment variable as UTF-8; absent when unset.
std::optional<std::string> env_var(const std::string& name);

// The process's own arguments after the program name, as UTF-8.
std::vector<std::string> process_args();

std::filesystem::path path_from_utf8(const std::string& text);
std::string path_to_utf8(const std::filesystem::path& path);

// The platform's separator ('\\' on Windows, '/' elsewhere).
char path_separator();

}  // namespace qv::platform
