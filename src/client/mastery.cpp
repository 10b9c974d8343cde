/*
 * Asks the client for a player's champion mastery and turns the JSON answer into a sorted list
 * with one entry per champion. The request half passes a 200 body on to the parsing half, which
 * needs no client and can be run on any text. An absent result means nothing is known, while an
 * empty list is a real answer.
 */
#include "client/mastery.h"

#include <algorithm>
#include <set>

#include "client/client_api.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "core/url_encode.h"

namespace qv {

namespace {

// Beside the histories, and never waited for by the first report: a short wait.
constexpr double MASTERY_TIMEOUT = 10;

}  // namespace

std::optional<std::vector<ChampionMastery>> mastery_from_body(std::string_view body) {
  auto parsed = parse_json(body);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  std::vector<ChampionMastery> out;
  std::set<long long> seen;
  for (const Json& item : *parsed) {
    if (!item.is_object()) continue;
    auto id = get_int(item, "championId");
    // The order of the tests matters: an id enters `seen` only once it is known to be valid, and a
    // failed insert marks a repeat, so the first entry wins.
    if (!id || *id <= 0 || !seen.insert(*id).second) continue;
    ChampionMastery m;
    m.champion_id = *id;
    m.level = std::max(0LL, get_int(item, "championLevel", 0));
    m.points = std::max(0LL, get_int(item, "championPoints", 0));
    m.last_play_ms = get_int(item, "lastPlayTime");
    m.season_milestone = get_int(item, "championSeasonMilestone");
    out.push_back(m);
  }
  // Ids are unique by now, so the tie-break leaves no two entries equal.
  std::stable_sort(out.begin(), out.end(), [](const ChampionMastery& a, const ChampionMastery& b) {
    return a.points != b.points ? a.points > b.points : a.champion_id < b.champion_id;
  });
  return out;
}

std::optional<std::vector<ChampionMastery>> champion_mastery(ClientApi& client,
                                                             const std::string& puuid) {
  if (puuid.empty()) return std::nullopt;
  auto [status, body] =
      client.get("/lol-champion-mastery/v1/" + encode_path_segment(puuid) + "/champion-mastery",
                 MASTERY_TIMEOUT);
  if (status != 200) return std::nullopt;
  return mastery_from_body(body);
}

}  // namespace qv
