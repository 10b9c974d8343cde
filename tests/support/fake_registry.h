#pragma once
// An in-memory registry for discovery tests: keys by hive and backslash path,
// subkeys in insertion order, values as text or as a non-text kind.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/install_dirs.h"
#include "platform/registry.h"

namespace qv::testing {

class FakeRegistry final : public platform::Registry {
 public:
  struct Node {
    std::vector<std::pair<std::string, std::shared_ptr<Node>>> subkeys;
    std::map<std::string, platform::RegistryValue> values;
  };

  // Creates the key (and its parents) and sets a text value.
  void set(platform::Hive hive, const std::string& path, const std::string& name,
           const std::string& text) {
    node(hive, path)->values[name] = {true, text};
  }
  // Sets a value of a kind other than text (a number, say).
  void set_other(platform::Hive hive, const std::string& path, const std::string& name) {
    node(hive, path)->values[name] = {false, ""};
  }

  std::unique_ptr<platform::RegistryKey> open(platform::Hive hive,
                                              const std::string& path) const override {
    auto it = roots_.find(hive);
    if (it == roots_.end()) return nullptr;
    auto n = find(it->second, path);
    return n ? std::make_unique<Key>(n) : nullptr;
  }

 private:
  class Key final : public platform::RegistryKey {
   public:
    explicit Key(std::shared_ptr<Node> n) : n_(std::move(n)) {}
    std::size_t subkey_count() const override { return n_->subkeys.size(); }
    std::optional<std::string> subkey_name(std::size_t i) const override {
      if (i >= n_->subkeys.size()) return std::nullopt;
      return n_->subkeys[i].first;
    }
    std::unique_ptr<platform::RegistryKey> open(const std::string& subkey) const override {
      auto n = find(n_, subkey);
      return n ? std::make_unique<Key>(n) : nullptr;
    }
    std::optional<platform::RegistryValue> value(const std::string& name) const override {
      auto it = n_->values.find(name);
      if (it == n_->values.end()) return std::nullopt;
      return it->second;
    }

   private:
    std::shared_ptr<Node> n_;
  };

  static std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
      std::size_t end = path.find('\\', start);
      if (end == std::string::npos) end = path.size();
      if (end > start) parts.push_back(path.substr(start, end - start));
      start = end + 1;
    }
    return parts;
  }

  static std::shared_ptr<Node> find(std::shared_ptr<Node> n, const std::string& path) {
    for (const auto& part : split(path)) {
      std::shared_ptr<Node> next;
      for (const auto& [name, child] : n->subkeys) {
        if (name == part) next = child;
      }
      if (!next) return nullptr;
      n = next;
    }
    return n;
  }

  std::shared_ptr<Node> node(platform::Hive hive, const std::string& path) {
    auto& root = roots_[hive];
    if (!root) root = std::make_shared<Node>();
    auto n = root;
    for (const auto& part : split(path)) {
      std::shared_ptr<Node> next;
      for (const auto& [name, child] : n->subkeys) {
        if (name == part) next = child;
      }
      if (!next) {
        next = std::make_shared<Node>();
        n->subkeys.emplace_back(part, next);
      }
      n = next;
    }
    return n;
  }

  std::map<platform::Hive, std::shared_ptr<Node>> roots_;
};

// What discovery reads of a machine, held by the test: a registry, an
// environment of its own and a settings file in a folder of its own.
struct FakeMachine {
  FakeRegistry registry;
  std::map<std::string, std::string> env;
  std::filesystem::path settings_file;

  DiscoveryContext context() const {
    return {registry,
            [this](const std::string& name) -> std::optional<std::string> {
              auto it = env.find(name);
              if (it == env.end()) return std::nullopt;
              return it->second;
            },
            settings_file};
  }
};

}  // namespace qv::testing
