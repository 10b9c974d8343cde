/*
 * Answers path and environment questions from /proc, the process environment and the password
 * database. The per-user folders fall back on home_dir, which ends in a fixed path, so they need
 * no failure case. Text passes between strings and paths as it is, with no conversion.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/paths.h"

namespace qv::platform {

std::filesystem::path executable_dir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

// An empty HOME falls through to the password entry of the real user id; a user with no entry gets
// the root folder.
std::filesystem::path home_dir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
    return pw->pw_dir;
  return "/";
}

std::filesystem::path local_data_dir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  return home_dir() / ".cache";
}

std::filesystem::path user_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  return home_dir() / ".local" / "share";
}

std::optional<std::string> env_var(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::vector<std::string> process_args() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  // Each argument ends in a NUL, so "prog\0-x\0\0" splits into prog, -x and an empty argument. A
  // last piece without its NUL runs to the end of the data.
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.emplace_back(all.substr(start, end - start));
    start = end + 1;
  }
  if (!args.empty()) args.erase(args.begin());  // the program name
  return args;
}

std::filesystem::path path_from_utf8(const std::string& text) {
  return std::filesystem::path(text);
}
std::string path_to_utf8(const std::filesystem::path& path) { return path.string(); }

char path_separator() { return '/'; }

}  // namespace qv::platform
