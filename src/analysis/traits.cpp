#include "analysis/traits.h"

#include <algorithm>
#include <map>

#include "analysis/thresholds.h"

namespace qv {
namespace {

constexpr long long HOUR_MS = 3'600'000;

// The champion most of his played-out games were on, and how many.
void one_trick(const Summary& s, std::vector<Trait>& out) {
  std::map<long long, int> by_champion;
  std::map<long long, std::string> names;
  int played = 0;
  for (const Game& g : s.games) {
    if (g.remake || !g.champion_id) continue;
    ++played;
    ++by_champion[*g.champion_id];
    names[*g.champion_id] = g.champion;
  }
  if (played < ONE_TRICK_MIN_GAMES) return;
  const auto top =
      std::max_element(by_champion.begin(), by_champion.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  if (100 * top->second >= ONE_TRICK_PERCENT * played)
    out.push_back({TraitKind::one_trick, top->second, played, names[top->first]});
}

void on_champion_in_hand(const PlayerEntry& entry, std::vector<Trait>& out) {
  if (!entry.champ) return;
  int played = 0;
  for (const Game& g : entry.summary.games) played += !g.remake && g.champion_id;
  if (entry.champ->games >= VETERAN_GAMES) {
    out.push_back({TraitKind::veteran, entry.champ->games, played, entry.champ->name});
  } else if (entry.champ->games == 0 && played >= NEW_TO_CHAMPION_MIN_GAMES) {
    out.push_back({TraitKind::new_to_champion, 0, played, entry.champ->name});
  }
}

void since_last_game(const PlayerEntry& entry, std::vector<Trait>& out) {
  if (entry.read_ms <= 0 || entry.summary.games.empty()) return;
  const Game& newest = entry.summary.games.front();
  if (newest.created_ms <= 0) return;
  const long long ended = newest.created_ms + 1000 * newest.duration_s;
  const long long hours = (entry.read_ms - ended) / HOUR_MS;
  if (hours >= 24LL * LONG_PAUSE_DAYS) {
    out.push_back({TraitKind::long_pause, static_cast<int>(hours / 24)});
  } else if (hours >= FIRST_GAME_HOURS) {
    out.push_back({TraitKind::first_today, static_cast<int>(hours)});
  }
}

}  // namespace

std::vector<Trait> traits_of(const PlayerEntry& entry) {
  std::vector<Trait> out;
  if (entry.ok()) {
    const Summary& s = entry.summary;
    one_trick(s, out);
    on_champion_in_hand(entry, out);
    since_last_game(entry, out);
    if (s.total >= CASUAL_MIN_GAMES && s.ranked_n <= CASUAL_MAX_RANKED)
      out.push_back({TraitKind::casual, s.ranked_n, s.total});
  }
  if (out.size() > static_cast<std::size_t>(MAX_TRAITS)) out.resize(MAX_TRAITS);
  return out;
}

}  // namespace qv
