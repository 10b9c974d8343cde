#include "client/ranked.h"

#include "client/client_api.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "core/url_encode.h"

namespace qv {

namespace {

// A small answer: it should not hold up a build that waits for it beside the histories.
constexpr double RANKED_TIMEOUT = 10;

}  // namespace

const QueueRank* RankedStats::find(std::string_view queue_type) const {
  auto it = queues.find(queue_type);
  return it == queues.end() ? nullptr : &it->second;
}

std::optional<RankedStats> ranked_stats_from_body(std::string_view body) {
  auto parsed = parse_json(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const Json& map = member(*parsed, "queueMap");
  if (!map.is_object()) return std::nullopt;
  RankedStats stats;
  for (const auto& [queue_type, entry] : map.items()) {
    if (!entry.is_object()) continue;
    QueueRank rank;
    rank.tier = get_str(entry, "tier", "");
    rank.division = get_str(entry, "division", "");
    rank.league_points = get_int(entry, "leaguePoints");
    rank.wins = get_int(entry, "wins", 0);
    rank.losses = get_int(entry, "losses", 0);
    rank.highest_tier = get_str(entry, "highestTier", "");
    rank.highest_division = get_str(entry, "highestDivision", "");
    rank.previous_tier = get_str(entry, "previousSeasonEndTier", "");
    rank.previous_division = get_str(entry, "previousSeasonEndDivision", "");
    stats.queues.emplace(queue_type, std::move(rank));
  }
  return stats;
}

std::optional<RankedStats> ranked_stats(ClientApi& client, const std::string& puuid) {
  if (puuid.empty()) return std::nullopt;
  auto [status, body] =
      client.get("/lol-ranked/v1/ranked-stats/" + encode_path_segment(puuid), RANKED_TIMEOUT);
  if (status != 200) return std::nullopt;
  return ranked_stats_from_body(body);
}

}  // namespace qv
