#include "analysis/traits.h"

#include <algorithm>
#include <map>

#include "analysis/thresholds.h"

namespace qv {
namespace {

constexpr long long HOUR_MS = 3'600'000;

bool played_out(const Game& g) { return !g.remake && g.champion_id; }

// The champion most of his played-out games were on, and how many.
std::optional<Trait> one_trick(const Summary& s) {
  std::map<long long, int> by_champion;
  std::map<long long, std::string> names;
  int played = 0;
  for (const Game& g : s.games) {
    if (!played_out(g)) continue;
    ++played;
    ++by_champion[*g.champion_id];
    names[*g.champion_id] = g.champion;
  }
  if (played < ONE_TRICK_MIN_GAMES) return std::nullopt;
  const auto top =
      std::max_element(by_champion.begin(), by_champion.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  if (100 * top->second < ONE_TRICK_PERCENT * played) return std::nullopt;
  return Trait{TraitKind::one_trick, top->second, played, names[top->first]};
}

// The champion most of his mastery points are on, over a career long enough to tell.
std::optional<Trait> one_trick_by_mastery(const Mastery& mastery) {
  long long total = 0;
  for (const ChampionMastery& m : mastery.champions) total += m.points;
  if (total < ONE_TRICK_MASTERY_MIN_POINTS || mastery.best.empty()) return std::nullopt;
  const MasteryOn& top = mastery.best.front();  // most points first
  const int percent = static_cast<int>(100 * top.points / total);
  if (percent < ONE_TRICK_MASTERY_PERCENT || top.name.empty()) return std::nullopt;
  return Trait{TraitKind::one_trick_mastery, percent, 100, top.name, top.points};
}

// Whether his mastery names every champion of his recent games: only then
// does a champion missing from it mean he never played it.
bool mastery_is_whole(const Mastery& mastery, const Summary& s) {
  if (mastery.champions.empty()) return false;
  for (const Game& g : s.games) {
    if (!played_out(g)) continue;
    const bool listed =
        std::any_of(mastery.champions.begin(), mastery.champions.end(),
                    [&](const ChampionMastery& m) { return m.champion_id == *g.champion_id; });
    if (!listed) return false;
  }
  return true;
}

// His mastery on the champion in his hand, where the client gave it.
const MasteryOn* mastery_in_hand(const PlayerEntry& entry) {
  if (!entry.champ || !entry.mastery || !entry.mastery->in_hand) return nullptr;
  const MasteryOn& on = *entry.mastery->in_hand;
  return on.id == entry.champ->id ? &on : nullptr;
}

// What his games and mastery say of the champion in his hand; nothing of a
// champion his one-trick trait already names.
std::optional<Trait> on_champion_in_hand(const PlayerEntry& entry, const std::string& trick) {
  if (!entry.champ) return std::nullopt;
  const ChampionRecord& champ = *entry.champ;
  if (!champ.name.empty() && champ.name == trick) return std::nullopt;
  int played = 0;
  for (const Game& g : entry.summary.games) played += played_out(g);
  const MasteryOn* on = mastery_in_hand(entry);

  if (champ.games >= VETERAN_GAMES)
    return Trait{TraitKind::veteran, champ.games, played, champ.name};
  if (on && on->points >= MASTERED_POINTS)
    return Trait{TraitKind::mastered, static_cast<int>(on->level), 0, champ.name, on->points};
  if (first_time_in_hand(entry)) return Trait{TraitKind::first_time, 0, 0, champ.name, 0};
  if (champ.games > 0 || played < NEW_TO_CHAMPION_MIN_GAMES) return std::nullopt;
  if (on && on->points >= NEW_TO_CHAMPION_MAX_POINTS) return std::nullopt;
  Trait trait{TraitKind::new_to_champion, 0, played, champ.name};
  if (on) trait.points = on->points;
  return trait;
}

std::optional<Trait> since_last_game(const PlayerEntry& entry) {
  if (entry.read_ms <= 0 || entry.summary.games.empty()) return std::nullopt;
  const Game& newest = entry.summary.games.front();
  if (newest.created_ms <= 0) return std::nullopt;
  const long long ended = newest.created_ms + 1000 * newest.duration_s;
  const long long hours = (entry.read_ms - ended) / HOUR_MS;
  if (hours >= 24LL * LONG_PAUSE_DAYS)
    return Trait{TraitKind::long_pause, static_cast<int>(hours / 24)};
  if (hours >= FIRST_GAME_HOURS) return Trait{TraitKind::first_today, static_cast<int>(hours)};
  return std::nullopt;
}

// A finding of the card already says he plays little ranked.
bool said_as_finding(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(), [](const Finding& f) {
    switch (f.kind) {
      case FindingKind::aram_only:
      case FindingKind::no_ranked:
      case FindingKind::few_ranked:
      case FindingKind::aram_player:
      case FindingKind::little_ranked:
        return true;
      default:
        return false;
    }
  });
}

}  // namespace

bool first_time_in_hand(const PlayerEntry& entry) {
  const MasteryOn* on = mastery_in_hand(entry);
  return entry.ok() && on && entry.champ->games == 0 && on->level == 0 && on->points == 0 &&
         mastery_is_whole(*entry.mastery, entry.summary);
}

std::vector<Trait> traits_of(const PlayerEntry& entry, const std::vector<Finding>& findings) {
  std::vector<Trait> out;
  auto add = [&](std::optional<Trait> trait) {
    if (trait) out.push_back(std::move(*trait));
  };
  if (entry.ok()) {
    const Summary& s = entry.summary;
    auto trick = one_trick(s);
    if (!trick && entry.mastery) trick = one_trick_by_mastery(*entry.mastery);
    const std::string trick_champion = trick ? trick->champion : "";
    add(std::move(trick));
    add(on_champion_in_hand(entry, trick_champion));
    add(since_last_game(entry));
    // Ranked games as the modes count them, remakes included.
    const int ranked = count_of(s.modes, Mode::ranked);
    if (s.total >= CASUAL_MIN_GAMES && ranked <= CASUAL_MAX_RANKED && !said_as_finding(findings))
      out.push_back({TraitKind::casual, ranked, s.total});
  }
  if (out.size() > static_cast<std::size_t>(MAX_TRAITS)) out.resize(MAX_TRAITS);
  return out;
}

}  // namespace qv
