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
#include "analysis/thresholds.h"
#include "analysis/wording.h"
#include "core/json_read.h"
#include "core/percent.h"

namespace qv {
namespace {

constexpr const char* UNKNOWN_NAME = "未知玩家";

std::string text_or(const std::string& text, std::string_view fallback) {
  return text.empty() ? std::string(fallback) : text;
}

Json name_count(const std::string& name, long long count) {
  Json item = Json::object();
  item["name"] = name;
  item["count"] = count;
  return item;
}

void add_summary(Json& item, const Summary& s, Position pos) {
  item["window"] = s.total;

  Json modes = Json::array();
  for (const auto& [mode, count] : s.modes)
    modes.push_back(name_count(std::string(mode_name(mode)), count));
  item["modes"] = std::move(modes);

  Json ranked = Json::object();
  ranked["n"] = s.ranked_n;
  ranked["wins"] = s.wins;
  ranked["losses"] = s.losses;
  ranked["rate"] = s.wins + s.losses > 0 ? Json(win_percent(s.wins, s.losses)) : Json(nullptr);
  item["ranked"] = std::move(ranked);

  Json champs = Json::array();
  for (const auto& [name, count] : s.top_champs) champs.push_back(name_count(name, count));
  item["champs"] = std::move(champs);
  item["champ_total"] = s.champ_total;
  item["pool"] = pool_name(pool_tag(s));

  PositionCounts positions = s.positions;
  std::stable_sort(positions.begin(), positions.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  Json served_positions = Json::array();
  for (const auto& [position, count] : positions)
    served_positions.push_back(name_count(std::string(position_name(position)), count));
  item["positions"] = std::move(served_positions);

  const auto& main_pos = s.main_pos;
  item["main_pos"] = main_pos ? Json(position_name(*main_pos)) : Json(nullptr);
  item["pos_match"] = pos == Position::none ? Json(nullptr) : Json(main_pos && *main_pos == pos);

  item["recent"] = recent_ranked(s);
}

// rank, queue_record, streak, champ: after every other key, so readers of
// the older keys find them where they were.
void add_form(Json& item, const PlayerEntry& entry) {
  Json rank = nullptr;
  if (entry.rank) {
    const Rank& r = *entry.rank;
    rank = Json::object();
    rank["queue"] = r.queue;
    rank["tier"] = r.tier;
    rank["division"] = r.division;
    rank["lp"] = r.lp ? Json(*r.lp) : Json(nullptr);
    rank["text"] = r.text;
  }
  item["rank"] = std::move(rank);
  Json record = Json::object();
  record["wins"] = entry.queue_record.wins;
  record["losses"] = entry.queue_record.losses;
  item["queue_record"] = std::move(record);
  item["streak"] = entry.streak;
  Json champ = nullptr;
  if (entry.champ) {
    champ = Json::object();
    champ["id"] = entry.champ->id;
    champ["name"] = entry.champ->name;
    champ["games"] = entry.champ->games;
    champ["wins"] = entry.champ->wins;
  }
  item["champ"] = std::move(champ);
}

// A game and the side a player took in it (0 when the client did not say):
// two players who met as opponents are no premade.
using GameSide = std::pair<long long, long long>;

// The newest games that can link a player to others.
std::set<GameSide> linking_games(const PlayerEntry& entry) {
  std::set<GameSide> ids;
  if (!entry.ok()) return ids;
  const auto& games = entry.summary.games;
  for (std::size_t i = 0; i < games.size() && i < static_cast<std::size_t>(PREMADE_GAMES); ++i) {
    const auto& id = games[i].id;
    if (id && *id != 0) ids.emplace(*id, games[i].team_id.value_or(0));
  }
  return ids;
}

bool share_any(const std::set<GameSide>& a, const std::set<GameSide>& b) {
  const auto& small = a.size() <= b.size() ? a : b;
  const auto& large = a.size() <= b.size() ? b : a;
  return std::any_of(small.begin(), small.end(),
                     [&](const GameSide& id) { return large.count(id) > 0; });
}

// ready, n, premade, entries: the part both objects share.
Json side_object(const std::vector<const PlayerEntry*>& entries, std::vector<Json> items) {
  const std::vector<int> groups = premade_groups(entries);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (groups[i] != 0) items[i]["group"] = groups[i];
  }
  Json side = Json::object();
  side["ready"] = !items.empty();
  side["n"] = static_cast<long long>(items.size());
  side["premade"] = premade(items);
  side["entries"] = Json(std::move(items));
  return side;
}

const char* note_of(Outcome outcome) {
  switch (outcome) {
    case Outcome::unidentified:
      return "信息未获取";
    case Outcome::read_failed:
      return "战绩读取失败";
    case Outcome::hidden:
      return "名字已隐藏";
    default:
      return "战绩未公开";
  }
}

}  // namespace

Json ser_entry(const PlayerEntry& entry, bool enemy, const std::string& warn) {
  Json item = Json::object();
  item["name"] = text_or(entry.name, UNKNOWN_NAME);
  item["level"] = entry.level.value_or(0);
  item["pos"] = position_name(entry.pos);
  item["is_self"] = entry.is_self;
  item["is_enemy"] = enemy;
  item["ok"] = entry.ok();
  item["warn"] = warn;
  item["recent"] = Json::array();
  item["group"] = nullptr;
  if (!entry.ok()) {
    item["note"] = note_of(entry.outcome);
    return item;
  }
  add_summary(item, entry.summary, entry.pos);
  add_form(item, entry);
  return item;
}

std::vector<std::string> recent_ranked(const Summary& summary, int n) {
  std::vector<std::string> results;
  // An undecided game shows as a loss: nobody saw it won.
  for (const Game* game : latest_ranked(summary, n))
    results.emplace_back(game->win.value_or(false) ? "W" : "L");
  return results;
}

std::vector<int> premade_groups(const std::vector<const PlayerEntry*>& entries) {
  const std::size_t count = entries.size();
  std::vector<std::set<GameSide>> ids(count);
  for (std::size_t i = 0; i < count; ++i) ids[i] = linking_games(*entries[i]);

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
  std::vector<int> groups(count, 0);
  int number = 0;
  for (const auto& bucket : buckets) {
    if (bucket.size() < 2) continue;
    ++number;
    for (std::size_t i : bucket) groups[i] = number;
  }
  return groups;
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

Json ser_team(const std::vector<PlayerEntry>& entries, const std::vector<SwapMove>& moves,
              int before, int after, int players, const std::vector<std::string>& lines,
              const std::vector<std::string>& warns) {
  std::vector<const PlayerEntry*> served;
  std::vector<Json> items;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].is_self) continue;
    served.push_back(&entries[i]);
    items.push_back(ser_entry(entries[i], false, i < warns.size() ? warns[i] : std::string()));
  }

  Json team = side_object(served, std::move(items));
  team["summary"] = lines;
  Json swap = Json::object();
  swap["before"] = before;
  swap["after"] = after;
  swap["n"] = players;
  swap["moves"] = Json::array();
  for (const SwapMove& move : moves) {
    Json served_move = Json::object();
    served_move["name"] = move.name;
    served_move["from"] = position_name(move.from);
    served_move["to"] = position_name(move.to);
    swap["moves"].push_back(std::move(served_move));
  }
  team["swap"] = std::move(swap);
  return team;
}

Json ser_enemy(const std::vector<PlayerEntry>& entries, const std::string& line) {
  std::vector<const PlayerEntry*> served;
  std::vector<Json> items;
  items.reserve(entries.size());
  for (const PlayerEntry& entry : entries) {
    served.push_back(&entry);
    items.push_back(ser_entry(entry, true));
  }
  Json enemy = side_object(served, std::move(items));
  enemy["summary"] = line.empty() ? Json::array() : Json::array({line});
  return enemy;
}

}  // namespace qv
