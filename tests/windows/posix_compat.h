#pragma once
// The few POSIX calls the shared unit tests use, on Windows. Force-included
// into the test programs of the Windows build only.
#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include <string>

namespace qv_posix_compat {
inline std::wstring wide(const char* utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
  return out;
}
}  // namespace qv_posix_compat

// The program reads the process environment (GetEnvironmentVariableW), which
// keeps empty values; the C runtime's copy follows for getenv().
inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && getenv(name) != nullptr) return 0;
  _putenv_s(name, value);
  return SetEnvironmentVariableW(qv_posix_compat::wide(name).c_str(),
                                 qv_posix_compat::wide(value).c_str())
             ? 0
             : -1;
}

inline int unsetenv(const char* name) {
  _putenv_s(name, "");
  return SetEnvironmentVariableW(qv_posix_compat::wide(name).c_str(), nullptr) ? 0 : -1;
}

inline int pipe(int fds[2]) { return _pipe(fds, 1 << 16, _O_BINARY); }
