#pragma once
// Read-only access to the Windows registry, as far as install-folder discovery
// needs it. Elsewhere the system registry is empty.
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace qv::platform {

enum class Hive { LocalMachine, CurrentUser };

// A value: text (REG_SZ, REG_EXPAND_SZ) or some other kind, which callers
// treat as an unexpected failure.
struct RegistryValue {
  bool is_text = false;
  std::string text;  // UTF-8
};

class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  // Number of subkeys as the key reports it.
  virtual std::size_t subkey_count() const = 0;
  // Name of the subkey at `index`, absent when it cannot be read.
  virtual std::optional<std::string> subkey_name(std::size_t index) const = 0;
  // Opens a subkey for reading; null when it cannot be opened.
  virtual std::unique_ptr<RegistryKey> open(const std::string& subkey) const = 0;
  // A named value; absent when missing or unreadable.
  virtual std::optional<RegistryValue> value(const std::string& name) const = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Opens `path` (backslash separated, as written) under a hive; null when it cannot be opened.
  virtual std::unique_ptr<RegistryKey> open(Hive hive, const std::string& path) const = 0;
};

// The process's registry, in its default view.
const Registry& system_registry();

}  // namespace qv::platform
