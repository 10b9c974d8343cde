/*
 * Supplies a registry in which every open returns null, the same answer as for a missing key.
 */
#include "platform/registry.h"

namespace qv::platform {
namespace {
class NoRegistry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> open(Hive, const std::string&) const override { return nullptr; }
};
}  // namespace

const Registry& system_registry() {
  static const NoRegistry none;
  return none;
}

}  // namespace qv::platform
