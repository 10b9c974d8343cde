/*
 * Answers path and environment questions through the wide Win32 calls, converting to or from UTF-8
 * only where the interface takes or returns std::string. wide_env feeds both the folder lookups
 * and env_var: the lookups pass over an empty USERPROFILE or LOCALAPPDATA, while env_var reports
 * an empty variable as an empty string.
 */
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include "platform/paths.h"
#include "platform/utf16_win32.h"

namespace qv::platform {
namespace {

// The process's own environment block rather than the C runtime's copy of it:
// it holds variables set to an empty value, which the runtime drops.
std::optional<std::wstring> wide_env(const wchar_t* name) {
  std::wstring value(256, L'\0');
  for (;;) {
    // A return of 0 means either unset or empty, and only the last error tells them apart.
    // Clearing it first keeps an older "not found" from making an empty value look unset.
    SetLastError(ERROR_SUCCESS);
    DWORD n = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::wstring();
    }
    // On success n leaves out the terminating NUL, so it is below the buffer size. A 300-character
    // value returns 301 on the first pass, then 300 on the second.
    if (n < value.size()) {
      value.resize(n);
      return value;
    }
    value.resize(n);  // too small: n is the size it needs
  }
}

}  // namespace

std::filesystem::path executable_dir() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return std::filesystem::current_path();
    // A truncated name returns the buffer size itself, not the size needed, hence the doubling:
    // 260, 520, 1040.
    if (n < buf.size()) {
      buf.resize(n);
      return std::filesystem::path(buf).parent_path();
    }
    buf.resize(buf.size() * 2);  // truncated: long path
  }
}

std::filesystem::path home_dir() {
  if (auto home = wide_env(L"USERPROFILE"); home && !home->empty()) return *home;
  auto drive = wide_env(L"HOMEDRIVE");
  auto rest = wide_env(L"HOMEPATH");
  if (drive && rest && !rest->empty()) return *drive + *rest;
  std::error_code ec;
  auto here = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(L"C:\\") : here;
}

std::filesystem::path local_data_dir() {
  if (auto local = wide_env(L"LOCALAPPDATA"); local && !local->empty()) return *local;
  return home_dir() / "AppData" / "Local";
}

std::filesystem::path user_data_dir() { return local_data_dir(); }

std::optional<std::string> env_var(const std::string& name) {
  auto value = wide_env(widen(name).c_str());
  if (!value) return std::nullopt;
  return narrow(*value);
}

std::vector<std::string> process_args() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(narrow(argv[i]));  // after the program name
  // The array and its strings are one block, so it is freed only after the last argument is
  // copied.
  LocalFree(argv);
  return args;
}

std::filesystem::path path_from_utf8(const std::string& text) {
  return std::filesystem::path(widen(text));
}
std::string path_to_utf8(const std::filesystem::path& path) { return narrow(path.native()); }

char path_separator() { return '\\'; }

}  // namespace qv::platform
