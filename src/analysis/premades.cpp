/*
 * Builds premade groups in two passes. Entries with a party value are bucketed by that value, and
 * the rest are joined by a union-find over the game and side pairs they share. Both passes give
 * member lists of ascending indexes, which are merged and sorted by first member. The marking step
 * then turns each group's place in that order into a number starting from 1.
 */
#include "analysis/premades.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "analysis/thresholds.h"

namespace qv {
namespace {

// A game and the side a player took in it (0 when the client did not say):
// two players who met as opponents are no premade.
using GameSide = std::pair<long long, long long>;

// The newest games that can link a player to others.
std::set<GameSide> linking_games(const PlayerEntry& entry) {
  std::set<GameSide> ids;
  // An empty set links to nobody, so a player without an analysed history ends up alone.
  if (!entry.ok()) return ids;
  const auto& games = entry.summary.games;
  for (std::size_t i = 0; i < games.size() && i < static_cast<std::size_t>(PREMADE_GAMES); ++i) {
    const auto& id = games[i].id;
    // Sides must match exactly: (7, 100) and (7, 200) do not link, while two entries for game 7
    // without a side both become (7, 0) and do.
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

// Players without a party the client gives, linked by shared games (and
// through each other: A with B and B with C make one group).
std::vector<std::vector<std::size_t>> guessed(const std::vector<const PlayerEntry*>& entries) {
  const std::size_t count = entries.size();
  std::vector<std::set<GameSide>> ids(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Players with a party keep an empty set, so they stay singletons here and the caller drops
    // them.
    if (!entries[i]->party) ids[i] = linking_games(*entries[i]);
  }
  std::vector<std::size_t> parent(count);
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  auto find = [&parent](std::size_t x) {
    while (parent[x] != x) {
      // Path halving: each step points x at its grandparent, which keeps later lookups short.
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
      // With links 0-1 and 1-2, parent[1] becomes 0, then find(1) gives 0 and parent[2] becomes 0
      // too: one group {0, 1, 2}.
      if (ra != rb) parent[rb] = ra;
    }
  }
  std::map<std::size_t, std::vector<std::size_t>> by_root;
  // Walking i upwards keeps each member list ascending, which the sort by front() relies on.
  for (std::size_t i = 0; i < count; ++i) by_root[find(i)].push_back(i);
  std::vector<std::vector<std::size_t>> out;
  for (auto& [root, members] : by_root) out.push_back(std::move(members));
  return out;
}

}  // namespace

std::vector<PremadeGroup> premade_groups(const std::vector<const PlayerEntry*>& entries) {
  std::vector<PremadeGroup> groups;
  std::map<long long, std::vector<std::size_t>> parties;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i]->party) parties[*entries[i]->party].push_back(i);
  }
  for (auto& [party, members] : parties) {
    if (members.size() >= 2) groups.push_back({std::move(members), PremadeSource::party});
  }
  for (auto& members : guessed(entries)) {
    if (members.size() >= 2) groups.push_back({std::move(members), PremadeSource::shared_games});
  }
  // Groups have at least two members and never share one, so front() exists and no two groups tie.
  std::sort(groups.begin(), groups.end(), [](const PremadeGroup& a, const PremadeGroup& b) {
    return a.members.front() < b.members.front();
  });
  return groups;
}

void mark_premades(std::vector<PlayerEntry>& side) {
  std::vector<PlayerEntry*> mates;
  for (PlayerEntry& e : side) {
    // Clears the number of an earlier run; group_source is left as it was and means something only
    // when group is not 0.
    e.group = 0;
    if (!e.is_self) mates.push_back(&e);
  }
  // Members index `mates`, not `side`: with the player himself at side[0], member 0 is side[1].
  const std::vector<PremadeGroup> groups =
      premade_groups(std::vector<const PlayerEntry*>(mates.begin(), mates.end()));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::size_t i : groups[g].members) {
      mates[i]->group = static_cast<int>(g + 1);
      mates[i]->group_source = groups[g].source;
    }
  }
}

}  // namespace qv
