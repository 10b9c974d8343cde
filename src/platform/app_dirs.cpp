/*
 * Works out where settings, cache and player store live, afresh on each call with nothing
 * remembered. The cache and store lookups create their preferred folder as they test it, so merely
 * asking can change the disk.
 */
#include "platform/app_dirs.h"

#include <fstream>
#include <random>
#include <string>

#include "platform/paths.h"

namespace qv::platform {

namespace fs = std::filesystem;

namespace {

// Whether a file can be made in `folder` (made first when missing). Trying is
// the only sure test: permission bits, ACLs and read-only media all say no here.
bool writable_folder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return false;
  std::random_device rd;
  const fs::path probe = folder / (".write-test-" + std::to_string(rd()));
  // The unnamed stream closes when this statement ends, so the probe is already shut when it is
  // removed; Windows would refuse to delete it while open.
  bool ok = static_cast<bool>(std::ofstream(probe, std::ios::binary | std::ios::app));
  fs::remove(probe, ec);
  return ok;
}

}  // namespace

fs::path settings_dir() {
  auto appdata = env_var("APPDATA");
  fs::path base = appdata && !appdata->empty() ? path_from_utf8(*appdata) : home_dir();
  return base / "Quorvane";
}

fs::path settings_file() { return settings_dir() / "paths.json"; }

fs::path cache_dir(const fs::path& exe_dir) {
  const fs::path beside = exe_dir / "cache";
  if (writable_folder(beside)) return beside;
  // Returned untested and not created here.
  return local_data_dir() / "Quorvane" / "cache";
}

fs::path cache_dir() { return cache_dir(executable_dir()); }

fs::path data_dir(const fs::path& exe_dir) {
  const fs::path users = user_data_dir() / "Quorvane";
  std::error_code ec;
  fs::create_directories(users, ec);
  if (fs::is_directory(users, ec)) return users;
  return exe_dir / "data";
}

StorePlace store_place(const fs::path& exe_dir) {
  const fs::path users = user_data_dir() / "Quorvane";
  const fs::path folder = data_dir(exe_dir);
  // Both paths are built alike, so inequality means data_dir fell back: file
  // `exe_dir`/data/players.db, with `users` as the folder to report.
  return {folder / "players.db", folder == users ? fs::path() : users};
}

StorePlace store_place() { return store_place(executable_dir()); }

}  // namespace qv::platform
