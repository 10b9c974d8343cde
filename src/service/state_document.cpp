#include "service/state_document.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <numeric>
#include <set>
#include <string_view>
#include <utility>

#include "analysis/dictionaries.h"
#include "analysis/entries.h"
#include "analysis/history.h"
#include "core/json_read.h"
#include "core/percent.h"

namespace qv {
namespace {

// Private key for the game ids that link premades; removed before serving.
constexpr const char* GIDS_KEY = "_gids";
// Only the newest games link players: an old shared game says little.
constexpr int GID_GAMES = 10;
constexpr std::string_view WARN_SEP = "需要预警，";
constexpr const char* UNKNOWN_NAME = "未知玩家";

std::string text_or(const Json& record, std::string_view key, std::string_view fallback) {
  auto text = get_str(record, key);
  return text && !text->empty() ? *text : std::string(fallback);
}

Json name_count(const Json& name, long long count) {
  Json item = Json::object();
  item["name"] = name;
  item["count"] = count;
  return item;
}

// A list member by reference, so that a missing one reads as empty.
const Json& list_of(const Json& record, std::string_view key) {
  static const Json empty = Json::array();
  const Json& value = member(record, key);
  return value.is_array() ? value : empty;
}

void add_summary(Json& item, const Json& s, const std::string& pos) {
  item["window"] = get_int(s, "total", 0);

  Json modes = Json::array();
  const Json mode_counts = object_or_empty(s, "modes");
  for (const auto& [mode, count] : mode_counts.items()) {
    modes.push_back(name_count(mode, as_int(count).value_or(0)));
  }
  item["modes"] = std::move(modes);

  const long long wins = get_int(s, "wins", 0);
  const long long losses = get_int(s, "losses", 0);
  Json ranked = Json::object();
  ranked["n"] = get_int(s, "ranked_n", 0);
  ranked["wins"] = wins;
  ranked["losses"] = losses;
  ranked["rate"] = wins + losses > 0
                       ? Json(win_percent(static_cast<int>(wins), static_cast<int>(losses)))
                       : Json(nullptr);
  item["ranked"] = std::move(ranked);

  Json champs = Json::array();
  for (const Json& pair : list_of(s, "top_champs")) {
    champs.push_back(name_count(pair.at(0), as_int(pair.at(1)).value_or(0)));
  }
  item["champs"] = std::move(champs);
  item["champ_total"] = get_int(s, "champ_total", 0);
  item["pool"] = pool_tag(s);

  std::vector<std::pair<std::string, long long>> positions;
  const Json position_counts = object_or_empty(s, "positions");
  for (const auto& [name, count] : position_counts.items()) {
    positions.emplace_back(name, as_int(count).value_or(0));
  }
  std::stable_sort(positions.begin(), positions.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  Json served_positions = Json::array();
  for (const auto& [name, count] : positions) served_positions.push_back(name_count(name, count));
  item["positions"] = std::move(served_positions);

  auto main_pos = get_str(s, "main_pos");
  item["main_pos"] = main_pos ? Json(*main_pos) : Json(nullptr);
  item["pos_match"] = pos == POS_UNKNOWN ? Json(nullptr) : Json(main_pos && *main_pos == pos);

  item["recent"] = recent_ranked(s);

  Json gids = Json::array();
  const Json& games = list_of(s, "games");
  for (std::size_t i = 0; i < games.size() && i < static_cast<std::size_t>(GID_GAMES); ++i) {
    auto gid = get_int(games[i], "gid");
    if (gid && *gid != 0) gids.push_back(*gid);
  }
  item[GIDS_KEY] = std::move(gids);
}

bool share_any(const std::set<long long>& a, const std::set<long long>& b) {
  const auto& small = a.size() <= b.size() ? a : b;
  const auto& large = a.size() <= b.size() ? b : a;
  return std::any_of(small.begin(), small.end(), [&](long long id) { return large.count(id) > 0; });
}

// ready, n, premade, entries: the part both objects share.
Json side_object(std::vector<Json> items) {
  apply_groups(items);
  Json side = Json::object();
  side["ready"] = !items.empty();
  side["n"] = static_cast<long long>(items.size());
  side["premade"] = premade(items);
  side["entries"] = Json(std::move(items));
  return side;
}

}  // namespace

Json ser_entry(const Json& entry, bool enemy) {
  const std::string pos = text_or(entry, "pos", POS_UNKNOWN);
  Json item = Json::object();
  item["name"] = text_or(entry, "name", UNKNOWN_NAME);
  item["level"] = get_int(entry, "level", 0);
  item["pos"] = pos;
  item["is_self"] = truthy(member(entry, "is_self"));
  item["is_enemy"] = enemy;
  const bool ok = truthy(member(entry, "ok"));
  item["ok"] = ok;
  item["warn"] = text_or(entry, "warn_text", "");
  item["recent"] = Json::array();
  item["group"] = nullptr;
  if (!ok) {
    const bool unidentified = get_str(entry, "err", "").find("无法识别") != std::string::npos;
    item["note"] = unidentified ? "信息未获取" : "战绩未公开";
    return item;
  }
  // An entry with data always carries its summary; a missing one is a fault
  // that the caller reports.
  add_summary(item, entry.at("sum"), pos);
  return item;
}

std::vector<std::string> recent_ranked(const Json& summary, int n) {
  std::vector<std::string> results;
  for (const Json& game : list_of(summary, "games")) {
    if (static_cast<int>(results.size()) >= n) break;
    if (truthy(member(game, "remake"))) continue;
    // By substring: a ranked all-random queue counts here too.
    if (get_str(game, "queue", "").find(MODE_RANKED) == std::string::npos) continue;
    results.emplace_back(is_true(game, "win") ? "W" : "L");
  }
  return results;
}

void apply_groups(std::vector<Json>& items) {
  const std::size_t count = items.size();
  std::vector<std::set<long long>> ids(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!items[i].is_object()) continue;
    for (const Json& gid : list_of(items[i], GIDS_KEY)) {
      if (auto id = as_int(gid)) ids[i].insert(*id);
    }
    items[i].erase(GIDS_KEY);
  }

  std::vector<std::size_t> parent(count);
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  auto find = [&parent](std::size_t x) {
    while (parent[x] != x) {
      parent[x] = parent[parent[x]];
      x = parent[x];
    }
    return x;
  };
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (ids[i].empty() || ids[j].empty() || !share_any(ids[i], ids[j])) continue;
      const std::size_t ra = find(i);
      const std::size_t rb = find(j);
      if (ra != rb) parent[rb] = ra;
    }
  }

  // Buckets in order of creation, which is the order of each group's lowest index.
  std::vector<std::vector<std::size_t>> buckets;
  std::map<std::size_t, std::size_t> bucket_of_root;
  for (std::size_t i = 0; i < count; ++i) {
    auto [it, created] = bucket_of_root.try_emplace(find(i), buckets.size());
    if (created) buckets.emplace_back();
    buckets[it->second].push_back(i);
  }
  long long number = 0;
  for (const auto& bucket : buckets) {
    if (bucket.size() < 2) continue;
    ++number;
    for (std::size_t i : bucket) items[i]["group"] = number;
  }
}

Json premade(const std::vector<Json>& items) {
  std::map<long long, Json> groups;
  for (const Json& item : items) {
    auto number = get_int(item, "group");
    if (!number) continue;
    auto [it, created] = groups.try_emplace(*number, Json::array());
    it->second.push_back(member(item, "name"));
  }
  Json premade = Json::object();
  premade["any"] = !groups.empty();
  premade["groups"] = Json::array();
  for (auto& [number, names] : groups) premade["groups"].push_back(std::move(names));
  return premade;
}

Json ser_team(std::vector<Json>& entries, const std::vector<SwapMove>& moves, int before, int after,
              int players, const std::vector<std::string>& lines) {
  std::map<std::string, std::string, std::less<>> warn_by_pos;
  for (const std::string& line : lines) {
    const std::size_t at = line.find(WARN_SEP);
    if (at == std::string::npos) {
      warn_by_pos[line] = "";
    } else {
      warn_by_pos[line.substr(0, at)] = line.substr(at + WARN_SEP.size());
    }
  }

  std::vector<Json> items;
  for (Json& entry : entries) {
    if (truthy(member(entry, "is_self"))) continue;
    auto found = warn_by_pos.find(text_or(entry, "pos", POS_UNKNOWN));
    entry["warn_text"] = found == warn_by_pos.end() ? "" : found->second;
    items.push_back(ser_entry(entry, false));
  }

  Json team = side_object(std::move(items));
  team["summary"] = lines;
  Json swap = Json::object();
  swap["before"] = before;
  swap["after"] = after;
  swap["n"] = players;
  swap["moves"] = Json::array();
  for (const SwapMove& move : moves) {
    Json served = Json::object();
    served["name"] = move.name;
    served["from"] = move.from;
    served["to"] = move.to;
    swap["moves"].push_back(std::move(served));
  }
  team["swap"] = std::move(swap);
  return team;
}

Json ser_enemy(const std::vector<Json>& entries, const std::string& line) {
  std::vector<Json> items;
  items.reserve(entries.size());
  for (const Json& entry : entries) items.push_back(ser_entry(entry, true));
  Json enemy = side_object(std::move(items));
  enemy["summary"] = line.empty() ? Json::array() : Json::array({line});
  return enemy;
}

}  // namespace qv
