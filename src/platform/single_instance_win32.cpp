#include <windows.h>

#include "platform/single_instance.h"
#include "platform/utf16_win32.h"

namespace qv::platform {

// A named mutex in the session's namespace: Windows closes it when the
// process ends, however it ends.
InstanceClaim::InstanceClaim(const std::string& name) {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, widen("Local\\" + name).c_str());
  if (mutex == nullptr) return;  // cannot tell: let this one run
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    first_ = false;
    return;
  }
  handle_ = mutex;
}

InstanceClaim::~InstanceClaim() {
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace qv::platform
