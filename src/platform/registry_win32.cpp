/*
 * Reads the registry through key objects that each own one open HKEY. WinRegistry opens the first
 * key under a hive root and WinKey opens deeper ones relative to itself; both go through open_key,
 * and a failed open becomes a null pointer. Keys are opened with KEY_READ alone, so nothing can be
 * written through them.
 */
#include <windows.h>

#include "platform/registry.h"
#include "platform/utf16_win32.h"

namespace qv::platform {
namespace {

// Keys open for reading in the process's own view (no KEY_WOW64_* flag), so
// WOW6432Node is reached by its literal name, as a 64-bit program sees it.
HKEY open_key(HKEY parent, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(parent, widen(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

// Takes over an open, non-null handle, which both callers of the constructor check for, and closes
// it once; a copy would close it twice. A subkey opened from here has its own handle and may
// outlive this object.
class WinKey final : public RegistryKey {
 public:
  explicit WinKey(HKEY key) : key_(key) {}
  ~WinKey() override { RegCloseKey(key_); }
  WinKey(const WinKey&) = delete;
  WinKey& operator=(const WinKey&) = delete;

  std::size_t subkey_count() const override {
    DWORD count = 0;
    if (RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      // An unreadable count looks like a key without subkeys, so a loop over the indexes simply
      // does not run.
      return 0;
    }
    return count;
  }

  std::optional<std::string> subkey_name(std::size_t index) const override {
    wchar_t name[256];  // the longest key name is 255 characters
    // Goes in as the buffer size with room for the NUL and comes back as the name's length without
    // it.
    DWORD length = 256;
    if (RegEnumKeyExW(key_, static_cast<DWORD>(index), name, &length, nullptr, nullptr, nullptr,
                      nullptr) != ERROR_SUCCESS) {
      return std::nullopt;
    }
    return narrow(std::wstring_view(name, length));
  }

  std::unique_ptr<RegistryKey> open(const std::string& subkey) const override {
    HKEY key = open_key(key_, subkey);
    return key ? std::make_unique<WinKey>(key) : nullptr;
  }

  std::optional<RegistryValue> value(const std::string& name) const override {
    const std::wstring wname = widen(name);
    std::wstring data;
    DWORD type = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {  // the value may grow between the two calls
      DWORD bytes = 0;
      if (RegQueryValueExW(key_, wname.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
      }
      // Sizes are in bytes, the buffer in characters, with one to spare. "abc" stored with its NUL
      // is 8 bytes: the buffer gets 5 characters, got comes back as 8, and the resize to 4 leaves
      // one NUL to strip.
      data.assign(bytes / sizeof(wchar_t) + 1, L'\0');
      DWORD got = static_cast<DWORD>(data.size() * sizeof(wchar_t));
      LONG rc = RegQueryValueExW(key_, wname.c_str(), nullptr, &type,
                                 reinterpret_cast<BYTE*>(data.data()), &got);
      // The value grew after it was measured, so measure again; after four such rounds it counts
      // as unreadable.
      if (rc == ERROR_MORE_DATA) continue;
      if (rc != ERROR_SUCCESS) return std::nullopt;
      data.resize(got / sizeof(wchar_t));
      // Present but not text: the contents are dropped, yet the caller can still tell this from a
      // missing value.
      if (type != REG_SZ && type != REG_EXPAND_SZ) return RegistryValue{false, ""};
      // A stored string may or may not carry its terminating NUL.
      while (!data.empty() && data.back() == L'\0') data.pop_back();
      return RegistryValue{true, narrow(data)};
    }
    return std::nullopt;
  }

 private:
  HKEY key_;
};

class WinRegistry final : public Registry {
 public:
  std::unique_ptr<RegistryKey> open(Hive hive, const std::string& path) const override {
    HKEY root = hive == Hive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY key = open_key(root, path);
    return key ? std::make_unique<WinKey>(key) : nullptr;
  }
};

}  // namespace

const Registry& system_registry() {
  static const WinRegistry registry;
  return registry;
}

}  // namespace qv::platform
