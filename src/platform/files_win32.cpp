#include <windows.h>

#include <algorithm>

#include "platform/files.h"

namespace qv::platform {
namespace {

bool write_all(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

bool write_file_atomic(const std::filesystem::path& path, const std::string& bytes) {
  // A name already taken (planted or not) is never opened: another is drawn.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const auto tmp = temp_path_beside(path);
    HANDLE file = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      return false;
    }
    bool ok = write_all(file, bytes) && FlushFileBuffers(file) != FALSE;
    ok = CloseHandle(file) != FALSE && ok;
    // Replaces whatever `path` names, a link included, without following it.
    if (ok && MoveFileExW(tmp.c_str(), path.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE) {
      return true;
    }
    DeleteFileW(tmp.c_str());
    return false;
  }
  return false;
}

std::optional<FileIdentity> file_identity(const std::filesystem::path& path) {
  // No access asked and every sharing allowed: looking never stands in the
  // way of the program that has the file open.
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return FileIdentity{
      info.dwVolumeSerialNumber,
      (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace qv::platform
