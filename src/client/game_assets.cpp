/*
 * Builds lookup tables keyed by numeric id from JSON descriptions of champions and queues. Each
 * builder walks the elements, skips those without a usable id and returns an empty map when the
 * JSON has the wrong shape. Entries are independent of each other, except that a later one with
 * the same id replaces the earlier.
 */
#include "client/game_assets.h"

#include <string_view>

#include "core/json_read.h"

namespace qv {
namespace {

// Tries key1 before key2 and treats an empty text like a missing one. With neither, the id itself
// becomes the name, such as "157", so the result is never empty.
std::string first_name(const Json& element, std::string_view key1, std::string_view key2,
                       long long id) {
  for (auto key : {key1, key2}) {
    auto text = get_str(element, key);
    if (text && !text->empty()) return *text;
  }
  return std::to_string(id);
}

// A later duplicate renames the entry.
void put(NameById& map, long long id, std::string name) { map[id] = std::move(name); }

// "420" -> 420; anything that is not a whole number in decimal -> absent.
std::optional<long long> whole_number(const std::string& key) {
  std::string_view digits = key;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  // Rejects a lone "-" too. Eighteen digits always fit a long long, so std::stoll below cannot
  // throw for range.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  for (char ch : digits)
    if (ch < '0' || ch > '9') return std::nullopt;
  // Parses the whole key, not `digits`, to keep the sign: "-1" gives -1.
  return std::stoll(key);
}

}  // namespace

NameById champion_map_from(const Json& asset) {
  NameById map;
  if (!asset.is_array()) return map;
  for (const auto& element : asset) {
    auto id = get_int(element, "id");
    if (!id || *id <= 0) continue;
    put(map, *id, first_name(element, "name", "alias", *id));
  }
  return map;
}

NameById champion_alias_map_from(const Json& asset) {
  NameById map;
  if (!asset.is_array()) return map;
  for (const auto& element : asset) {
    auto id = get_int(element, "id");
    auto alias = get_str(element, "alias");
    // Unlike champion_map_from there is no fallback to the id: a champion without an alias is left
    // out.
    if (!id || *id <= 0 || !alias || alias->empty()) continue;
    put(map, *id, std::move(*alias));
  }
  return map;
}

NameById queue_map_from(const Json& asset) {
  NameById map;
  if (asset.is_array()) {
    for (const auto& element : asset) {
      // Ids that are not whole numbers can never match a game's queueId.
      auto id = get_int(element, "id");
      // Only a missing id is skipped; 0 and negative ids are kept, unlike for champions.
      if (!id) continue;
      put(map, *id, first_name(element, "name", "shortName", *id));
    }
  } else if (asset.is_object()) {
    // Some clients serve the queues keyed by id instead of as a list.
    for (const auto& [key, value] : asset.items()) {
      auto id = whole_number(key);
      if (!id || !value.is_object()) continue;
      put(map, *id, first_name(value, "name", "shortName", *id));
    }
  }
  return map;
}

QueueModes queue_modes_from(const Json& answer) {
  QueueModes modes;
  if (!answer.is_array()) return modes;
  for (const auto& element : answer) {
    auto id = get_int(element, "id");
    if (!id) continue;
    QueueMode mode{.game_mode = get_str(element, "gameMode", "")};
    const Json& ranked = member(element, "isRanked");
    // Anything but a boolean leaves `ranked` at the default of QueueMode.
    if (ranked.is_boolean()) mode.ranked = ranked.get<bool>();
    modes[*id] = std::move(mode);
  }
  return modes;
}

}  // namespace qv
