#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "platform/single_instance.h"

namespace qv::platform {

// A lock on a file in the temporary folder: the kernel drops it when the
// process ends, however it ends, so a crash leaves no stale claim.
InstanceClaim::InstanceClaim(const std::string& name) {
  std::error_code ec;
  auto dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = "/tmp";
  const auto file = dir / (name + "-" + std::to_string(getuid()) + ".lock");
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;  // cannot tell: let this one run
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    first_ = false;
    return;
  }
  handle_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd) + 1);
}

InstanceClaim::~InstanceClaim() {
  if (handle_ != nullptr) close(static_cast<int>(reinterpret_cast<std::intptr_t>(handle_) - 1));
}

}  // namespace qv::platform
