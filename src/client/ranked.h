#pragma once
// A player's ranked standing, from GET /lol-ranked/v1/ranked-stats/{puuid}:
// a `queueMap` keyed by queue type ("RANKED_SOLO_5x5", "RANKED_FLEX_SR", …),
// each with tier, division, leaguePoints, the season's wins and losses, its
// highest tier and the tier the last season ended in.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {
class ClientApi;

inline constexpr std::string_view QUEUE_SOLO = "RANKED_SOLO_5x5";
inline constexpr std::string_view QUEUE_FLEX = "RANKED_FLEX_SR";

// One queue's standing as the client sends it.
struct QueueRank {
  std::string tier;      // "IRON" … "CHALLENGER"; "" or "NONE" when unranked
  std::string division;  // "I" … "IV"; "NA" or "" when the tier has none
  std::optional<long long> league_points = {};
  // The season's wins and losses; some servers always send 0 for both.
  long long wins = 0;
  long long losses = 0;
  // The season's highest standing and last season's final one, as sent ("" when none).
  std::string highest_tier = {};
  std::string highest_division = {};
  std::string previous_tier = {};
  std::string previous_division = {};
  bool operator==(const QueueRank&) const = default;
};

struct RankedStats {
  std::map<std::string, QueueRank, std::less<>> queues;  // by queue type
  // The standing in `queue_type`; null when the answer has none for it.
  const QueueRank* find(std::string_view queue_type) const;
  bool operator==(const RankedStats&) const = default;
};

// The answer's body; absent unless it is an object whose queueMap is an
// object. A queue entry that is not an object is left out.
std::optional<RankedStats> ranked_stats_from_body(std::string_view body);

// The player's ranked stats; absent when the request fails or the answer is
// odd, and for an empty puuid (no request).
std::optional<RankedStats> ranked_stats(ClientApi& client, const std::string& puuid);

}  // namespace qv
