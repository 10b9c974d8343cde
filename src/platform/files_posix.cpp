/*
 * Replaces a file by way of a temporary one, and identifies files by device and inode number.
 * write_file_atomic takes its name from temp_path_beside and fills the file through write_all; the
 * rename comes only after the sync and the close have succeeded.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace qv::platform {
namespace {

bool write_all(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool write_file_atomic(const std::filesystem::path& path, const std::string& bytes) {
  // A name already taken (planted or not) is never opened: another is drawn.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const auto tmp = temp_path_beside(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      // Only a taken name earns another draw; other errors, such as a missing folder, end the
      // attempt at once.
      if (errno == EEXIST) continue;
      return false;
    }
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    // close() stands first so that it runs even when the write has failed.
    ok = ::close(fd) == 0 && ok;
    // rename() replaces whatever `path` names, a link included, without following it.
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
    ::unlink(tmp.c_str());
    return false;
  }
  return false;
}

std::optional<FileIdentity> file_identity(const std::filesystem::path& path) {
  struct stat st {};
  // stat() follows links, so a link gives its target's identity.
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace qv::platform
