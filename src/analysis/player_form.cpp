/*
 * Works out a player's current form from data already fetched: rank and season from the ranked
 * stats, results, streak and averages from his recent games, and his mastery. The functions share
 * no state, and most return an empty optional when there is nothing to say, so callers can tell
 * that from a zero. Those that walk the games skip remakes.
 */
#include "analysis/player_form.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace qv {

namespace {

// Used only to test whether a name is listed, so the order has no effect. apex_tier names its
// tiers separately: a new top tier has to be added in both places.
constexpr std::array<std::string_view, 10> TIERS = {"IRON",        "BRONZE",    "SILVER",  "GOLD",
                                                    "PLATINUM",    "EMERALD",   "DIAMOND", "MASTER",
                                                    "GRANDMASTER", "CHALLENGER"};

}  // namespace

// Every id but the flex one, a missing one included, maps to solo; queue_id_of falls back the same
// way.
std::string_view rank_queue(std::optional<long long> queue_id) {
  return queue_id == QUEUE_ID_FLEX ? QUEUE_FLEX : QUEUE_SOLO;
}

long long queue_id_of(std::string_view queue_type) {
  return queue_type == QUEUE_FLEX ? QUEUE_ID_FLEX : QUEUE_ID_SOLO;
}

// Empty and "NONE" pass as known because they mean unranked, so rank_in still returns a Rank for
// them. Only an unlisted name is refused; named_tier turns the unranked ones away itself.
bool known_tier(std::string_view tier) {
  return tier.empty() || tier == "NONE" ||
         std::find(TIERS.begin(), TIERS.end(), tier) != TIERS.end();
}

bool apex_tier(std::string_view tier) {
  return tier == "MASTER" || tier == "GRANDMASTER" || tier == "CHALLENGER";
}

std::optional<Rank> rank_in(const std::optional<RankedStats>& stats, std::string_view queue_type) {
  if (!stats) return std::nullopt;
  const QueueRank* entry = stats->find(queue_type);
  if (!entry || !known_tier(entry->tier)) return std::nullopt;
  return Rank{std::string(queue_type), entry->tier, entry->division, entry->league_points};
}

namespace {

// A ranked tier we can name; unranked and unknown tiers say nothing.
std::optional<Tier> named_tier(const std::string& tier, const std::string& division) {
  if (tier.empty() || tier == "NONE" || !known_tier(tier)) return std::nullopt;
  return Tier{tier, division};
}

// Caps a large count at the int maximum instead of letting the conversion change it. Negative
// values are not handled here: season_in checks for them first.
int count_of(long long n) {
  return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
}

}  // namespace

std::optional<Season> season_in(const std::optional<RankedStats>& stats,
                                std::string_view queue_type) {
  if (!stats) return std::nullopt;
  const QueueRank* entry = stats->find(queue_type);
  if (!entry) return std::nullopt;
  Season season{std::string(queue_type)};
  // A negative count is no count the client keeps.
  if (entry->wins >= 0 && entry->losses >= 0 && (entry->wins > 0 || entry->losses > 0))
    season.record = QueueRecord{count_of(entry->wins), count_of(entry->losses)};
  // These are filled even when the record was left out, as each part stands alone.
  season.highest = named_tier(entry->highest_tier, entry->highest_division);
  season.previous = named_tier(entry->previous_tier, entry->previous_division);
  // A season holding only its queue type would say nothing.
  if (!season.record && !season.highest && !season.previous) return std::nullopt;
  return season;
}

QueueRecord queue_record(const std::vector<Game>& games, long long queue_id) {
  QueueRecord record;
  for (const Game& g : games) {
    // A game without a queue id never equals the wanted one, and one without a result counts for
    // neither side.
    if (g.queue_id != queue_id || g.remake || !g.win) continue;
    ++(*g.win ? record.wins : record.losses);
  }
  return record;
}

// Counts equal results from the front of the list, so the games must come newest first. Wins give
// a positive number and losses a negative one: loss, loss, loss, win gives -3 if MIN_STREAK is at
// most 3, otherwise 0.
int streak(const std::vector<Game>& games, const std::function<bool(const Game&)>& ranked) {
  std::optional<bool> result;
  int run = 0;
  for (const Game& g : games) {
    if (g.remake || !ranked(g)) continue;
    // An unknown result ends the run, because what lies behind it can't be joined to it. Remakes
    // and games the predicate turns down are passed over without ending it.
    if (!g.win || (result && *g.win != *result)) break;
    result = g.win;
    ++run;
  }
  if (run < MIN_STREAK) return 0;
  // result is set once run is above 0, so this read relies on MIN_STREAK being at least 1.
  return *result ? run : -run;
}

std::optional<ChampionRecord> champion_record(const std::vector<Game>& games,
                                              std::optional<long long> champion_id) {
  if (!champion_id || *champion_id <= 0) return std::nullopt;
  ChampionRecord record{*champion_id, "", 0, 0};
  for (const Game& g : games) {
    if (g.remake || g.champion_id != champion_id) continue;
    // Counted before the result is looked at: games minus wins may include undecided games, not
    // losses alone.
    ++record.games;
    if (g.win == true) ++record.wins;
  }
  return record;
}

namespace {

MasteryOn mastery_on(const ChampionMastery& m,
                     const std::unordered_map<long long, std::string>& names) {
  auto name = names.find(m.champion_id);
  return {m.champion_id, name == names.end() ? "" : name->second, m.level, m.points,
          m.last_play_ms};
}

}  // namespace

Mastery mastery_of(std::vector<ChampionMastery> champions, std::optional<long long> hand,
                   const std::unordered_map<long long, std::string>& names) {
  Mastery mastery{std::move(champions)};
  // Nothing is sorted here: the best are the first MASTERY_BEST with points, in the order the
  // caller gave.
  for (const ChampionMastery& m : mastery.champions) {
    if (mastery.best.size() == MASTERY_BEST) break;
    // A champion with no points is no favourite.
    if (m.points > 0) mastery.best.push_back(mastery_on(m, names));
  }
  // Must follow the move into mastery, since it searches mastery.champions.
  hold_mastery(mastery, hand, names);
  return mastery;
}

// Changes in_hand alone, so it can be called again on the same Mastery when the champion in hand
// changes.
void hold_mastery(Mastery& mastery, std::optional<long long> hand,
                  const std::unordered_map<long long, std::string>& names) {
  // Cleared first, so that an empty or non-positive hand doesn't leave the previous champion in
  // place.
  mastery.in_hand = std::nullopt;
  if (!hand || *hand <= 0) return;
  auto it = std::find_if(mastery.champions.begin(), mastery.champions.end(),
                         [&](const ChampionMastery& m) { return m.champion_id == *hand; });
  // The list holds every champion he has played: one missing he never has.
  mastery.in_hand = mastery_on(it != mastery.champions.end() ? *it : ChampionMastery{*hand}, names);
}

std::optional<Kda> average_kda(const std::vector<Game>& games) {
  Kda sum;
  for (const Game& g : games) {
    // Skipped games stay out of the divisor as well as the sums.
    if (g.remake || !g.champion_id) continue;
    sum.kills += g.kills;
    sum.deaths += g.deaths;
    sum.assists += g.assists;
    ++sum.games;
  }
  // Also guards the divisions below against zero.
  if (sum.games == 0) return std::nullopt;
  return Kda{sum.kills / sum.games, sum.deaths / sum.games, sum.assists / sum.games, sum.games};
}

}  // namespace qv
