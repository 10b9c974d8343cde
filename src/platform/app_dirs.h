#pragma once
// Where the program keeps what it writes: the settings folder (paths.json),
// the dictionary cache and the player store. One answer for every reader and
// writer.
#include <filesystem>

namespace qv::platform {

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

// The user's data folder (%LOCALAPPDATA%, on Linux $XDG_DATA_HOME or
// ~/.local/share) /Quorvane when it is there (made when missing), else
// `exe_dir`/data: the players met are kept for good, so the user's folder
// comes first, and beside the program is better than nowhere. A user folder
// that is there but cannot be written is still the one: the store says it
// cannot write there rather than start a second, empty one in silence.
std::filesystem::path data_dir(const std::filesystem::path& exe_dir);

// The store's file and, when it is not in the user's data folder because
// that folder could not be made, that folder (for the player to be told).
struct StorePlace {
  std::filesystem::path file;
  std::filesystem::path usual;  // empty: the file is in the usual folder
};
StorePlace store_place(const std::filesystem::path& exe_dir);
StorePlace store_place();

}  // namespace qv::platform
