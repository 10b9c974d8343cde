#include "analysis/dictionaries.h"

#include <algorithm>

namespace qv {

std::string dict_name(const NameById& map, std::optional<long long> id) {
  if (!id) return {};
  auto it = map.find(*id);
  return it == map.end() ? std::string() : it->second;
}

}  // namespace qv

namespace qv {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::optional<long long> by_alias(const NameById& aliases, std::string_view alias) {
  if (alias.empty()) return std::nullopt;
  for (const auto& [id, a] : aliases)
    if (same_ignoring_case(a, alias)) return id;
  return std::nullopt;
}

}  // namespace

std::optional<long long> champion_by_name(const Dictionaries& dicts, std::string_view name,
                                          std::string_view raw_name) {
  if (!name.empty()) {
    for (const auto& [id, n] : dicts.champions)
      if (n == name) return id;
    if (auto id = by_alias(dicts.champion_aliases, name)) return id;
  }
  constexpr std::string_view RAW_PREFIX = "game_character_displayname_";
  if (raw_name.starts_with(RAW_PREFIX))
    return by_alias(dicts.champion_aliases, raw_name.substr(RAW_PREFIX.size()));
  return std::nullopt;
}

}  // namespace qv
