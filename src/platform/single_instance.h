#pragma once
// One running copy of a program per user: the first process to claim a name
// holds it until it ends; a later one learns that it is not the first.
#include <string>

namespace qv::platform {

class InstanceClaim {
 public:
  // Claims `name` (letters, digits, '-' and '_') for this process.
  explicit InstanceClaim(const std::string& name);
  ~InstanceClaim();
  InstanceClaim(const InstanceClaim&) = delete;
  InstanceClaim& operator=(const InstanceClaim&) = delete;

  // False when another running process holds the name.
  bool first() const { return first_; }

 private:
  bool first_ = true;
  void* handle_ = nullptr;  // a mutex on Windows, a locked file elsewhere
};

}  // namespace qv::platform
