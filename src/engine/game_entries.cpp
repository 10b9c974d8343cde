/*
 * Works out who a team's hidden players are once the game names them, builds their entries in one
 * run with the opponents, and puts them into the places left for them. The members from
 * named_in_game can serve as the teammates of build_game_entries, whose teammate entries
 * fill_hidden then moves into the team. Places are matched by position first, then in order.
 */
#include "engine/game_entries.h"

#include <algorithm>
#include <set>
#include <string>

#include "analysis/card.h"
#include "engine/entries.h"

namespace qv {

bool BuiltTeam::has_hidden() const {
  return std::any_of(entries.begin(), entries.end(),
                     [](const PlayerEntry& e) { return e.outcome == Outcome::hidden; });
}

// With members me, a and one without a puuid, and an own side of me, a and h, the result is h
// alone. A team with nobody hidden gives an empty list.
std::vector<ChampSelectMember> named_in_game(const BuiltTeam& team,
                                             const std::vector<ChampSelectMember>& own_side,
                                             const Player& me) {
  if (!team.has_hidden()) return {};
  std::set<std::string, std::less<>> known;
  for (const ChampSelectMember& m : team.members)
    if (!m.player.puuid.empty()) known.insert(m.player.puuid);
  std::vector<ChampSelectMember> named;
  for (const ChampSelectMember& m : own_side) {
    const std::string& puuid = m.player.puuid;
    if (puuid.empty() || puuid == me.puuid || known.count(puuid)) continue;
    named.push_back(m);
  }
  return named;
}

GameEntries build_game_entries(ClientApi& session, std::vector<ChampSelectMember>& teammates,
                               std::vector<ChampSelectMember>& opponents, const Player& me,
                               std::optional<long long> queue_id, const BuildOptions& names) {
  // Teammates come first, so teammates.size() is the split point for the progress, the entries and
  // the copying back; build_entries must keep this order and number.
  std::vector<ChampSelectMember> everyone = teammates;
  everyone.insert(everyone.end(), opponents.begin(), opponents.end());
  auto as_opponent = [](PlayerEntry& e) {
    e.enemy = true;
    e.no_warn = true;
    complete_card(e);
  };
  BuildOptions options{
      .game_queue_id = queue_id, .lang = names.lang, .locale = names.locale, .stop = names.stop};
  if (names.on_progress) {
    options.on_progress = [&](const std::vector<std::optional<PlayerEntry>>& so_far) {
      // Progress covers both sides, but the observer gets the opponents' part alone. These are
      // copies, so the final entries still need as_opponent below.
      std::vector<std::optional<PlayerEntry>> theirs(
          so_far.begin() + static_cast<std::ptrdiff_t>(teammates.size()), so_far.end());
      for (auto& e : theirs)
        if (e) as_opponent(*e);
      names.on_progress(theirs);
    };
  }
  std::vector<PlayerEntry> entries = build_entries(session, everyone, me, options);
  GameEntries out;
  const auto split = entries.begin() + static_cast<std::ptrdiff_t>(teammates.size());
  out.teammates.assign(entries.begin(), split);
  out.opponents.assign(split, entries.end());
  for (PlayerEntry& e : out.opponents) as_opponent(e);
  // Hands any change build_entries made to the members back to the caller's vectors.
  std::copy(everyone.begin(), everyone.begin() + static_cast<std::ptrdiff_t>(teammates.size()),
            teammates.begin());
  std::copy(everyone.begin() + static_cast<std::ptrdiff_t>(teammates.size()), everyone.end(),
            opponents.begin());
  return out;
}

int fill_hidden(std::vector<PlayerEntry>& team, std::vector<PlayerEntry> named) {
  std::vector<bool> used(named.size());
  auto take = [&](PlayerEntry& place, std::size_t i) {
    used[i] = true;
    // The place's position and autofill flag must be taken over before the move overwrites them.
    named[i].pos = place.pos;
    named[i].autofilled = place.autofilled;
    complete_card(named[i]);
    place = std::move(named[i]);
  };
  int filled = 0;
  // The same position first: champion select assigned it, the game confirms it.
  for (PlayerEntry& place : team) {
    if (place.outcome != Outcome::hidden) continue;
    for (std::size_t i = 0; i < named.size(); ++i) {
      if (!used[i] && named[i].pos == place.pos) {
        take(place, i);
        ++filled;
        break;
      }
    }
  }
  // Leftovers go in only after every position match, so they cannot take a player whose position
  // fits a later place. With more places than names, the rest stay hidden.
  for (PlayerEntry& place : team) {
    if (place.outcome != Outcome::hidden) continue;
    auto left = std::find(used.begin(), used.end(), false);
    if (left == used.end()) break;
    take(place, static_cast<std::size_t>(left - used.begin()));
    ++filled;
  }
  return filled;
}

}  // namespace qv
