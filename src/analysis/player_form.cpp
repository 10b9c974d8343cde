#include "analysis/player_form.h"

#include <algorithm>
#include <array>
#include <utility>

namespace qv {

namespace {

constexpr std::array<std::string_view, 10> TIERS = {"IRON",        "BRONZE",    "SILVER",  "GOLD",
                                                    "PLATINUM",    "EMERALD",   "DIAMOND", "MASTER",
                                                    "GRANDMASTER", "CHALLENGER"};

}  // namespace

std::string_view rank_queue(std::optional<long long> queue_id) {
  return queue_id == QUEUE_ID_FLEX ? QUEUE_FLEX : QUEUE_SOLO;
}

long long queue_id_of(std::string_view queue_type) {
  return queue_type == QUEUE_FLEX ? QUEUE_ID_FLEX : QUEUE_ID_SOLO;
}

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

QueueRecord queue_record(const std::vector<Game>& games, long long queue_id) {
  QueueRecord record;
  for (const Game& g : games) {
    if (g.queue_id != queue_id || g.remake || !g.win) continue;
    ++(*g.win ? record.wins : record.losses);
  }
  return record;
}

int streak(const std::vector<Game>& games, const std::function<bool(const Game&)>& ranked) {
  std::optional<bool> result;
  int run = 0;
  for (const Game& g : games) {
    if (g.remake || !ranked(g)) continue;
    if (!g.win || (result && *g.win != *result)) break;
    result = g.win;
    ++run;
  }
  if (run < MIN_STREAK) return 0;
  return *result ? run : -run;
}

std::optional<ChampionRecord> champion_record(const std::vector<Game>& games,
                                              std::optional<long long> champion_id) {
  if (!champion_id || *champion_id <= 0) return std::nullopt;
  ChampionRecord record{*champion_id, "", 0, 0};
  for (const Game& g : games) {
    if (g.remake || g.champion_id != champion_id) continue;
    ++record.games;
    if (g.win == true) ++record.wins;
  }
  return record;
}

std::optional<Kda> average_kda(const std::vector<Game>& games) {
  Kda sum;
  for (const Game& g : games) {
    if (g.remake || !g.champion_id) continue;
    sum.kills += g.kills;
    sum.deaths += g.deaths;
    sum.assists += g.assists;
    ++sum.games;
  }
  if (sum.games == 0) return std::nullopt;
  return Kda{sum.kills / sum.games, sum.deaths / sum.games, sum.assists / sum.games, sum.games};
}

}  // namespace qv
