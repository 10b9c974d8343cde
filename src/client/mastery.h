#pragma once
// A player's champion mastery, from
// GET /lol-champion-mastery/v1/{puuid}/champion-mastery: one entry per
// champion he has played, with its level and points.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
class ClientApi;

struct ChampionMastery {
  long long champion_id = 0;
  long long level = 0;                             // championLevel
  long long points = 0;                            // championPoints
  std::optional<long long> last_play_ms = {};      // lastPlayTime, ms since the epoch
  std::optional<long long> season_milestone = {};  // championSeasonMilestone
  bool operator==(const ChampionMastery&) const = default;
};

// The answer's body, most points first (ties by champion id); absent unless
// it is a list. An entry that is not an object or names no champion (an id
// of 0 or below) is left out, as is a later entry for the same champion.
std::optional<std::vector<ChampionMastery>> mastery_from_body(std::string_view body);

// The player's mastery; absent when the request fails (a 404 included: the
// client knows no mastery of him) or the answer is odd, and for an empty
// puuid (no request).
std::optional<std::vector<ChampionMastery>> champion_mastery(ClientApi& client,
                                                             const std::string& puuid);

}  // namespace qv
