#pragma once
// Where the program keeps what it writes: the settings folder (paths.json)
// and the dictionary cache. One answer for every reader and writer.
#include <filesystem>

namespace qv {

// APPDATA/Quorvane; the home folder stands in for APPDATA when it is unset or
// empty, for the launcher that writes paths.json and the discovery that reads it.
std::filesystem::path settings_dir();
// settings_dir()/paths.json
std::filesystem::path settings_file();

// `exe_dir`/cache when that folder can be written (made when missing), else
// the user's local data folder (%LOCALAPPDATA%, on Linux $XDG_CACHE_HOME or
// ~/.cache) /Quorvane/cache: a zip unpacked under Program Files cannot write
// beside its exe.
std::filesystem::path cache_dir(const std::filesystem::path& exe_dir);
// cache_dir() beside this program's executable.
std::filesystem::path cache_dir();

}  // namespace qv
