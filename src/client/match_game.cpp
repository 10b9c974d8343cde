/*
 * Turns the client's match JSON into plain records in two steps. A whole game is read first,
 * joining participants to identities and team results, and is then narrowed to the one participant
 * a history is about. The fetching function checks the status and hands the body to the parser,
 * which runs both steps for each game it keeps. Failures come back as a history that is not ok and
 * carries its trouble, while a missing field inside a game merely reads as absent or as a default.
 */
#include "client/match_game.h"

#include <algorithm>
#include <map>

#include "client/client_api.h"
#include "client/readers.h"
#include "core/json_prefix.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "core/url_encode.h"

namespace qv {
namespace {

constexpr double HISTORY_TIMEOUT = 25;

// Only the ASCII letters a to z change, whatever the locale: "middle" becomes "MIDDLE", and the
// bytes of other characters stay as they are.
std::string upper_text(const Json& j, std::string_view key) {
  std::string text = get_str(j, key, "");
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// A count the client keeps (kills, minions...): 0 when absent, negative or absurd.
int count(const Json& stats, std::string_view key) {
  // The range is checked on the wide value, before the cast to int could cut it: 100000 is kept,
  // 100001 gives 0.
  const long long n = get_int(stats, key, 0);
  return n < 0 || n > 100000 ? 0 : static_cast<int>(n);
}

// An id the client sends; 0 (none) and odd values read as absent.
std::optional<long long> positive_id(const Json& record, std::string_view key) {
  auto id = as_int(member(record, key));
  return id && *id > 0 ? id : std::nullopt;
}

// The list under `key`, in place (the identities are pointed into); empty when it is none.
const Json& list_of(const Json& record, std::string_view key) {
  // Static because a reference to it is returned and must outlive the call.
  static const Json none = Json::array();
  const Json& list = member(record, key);
  return list.is_array() ? list : none;
}

MatchHistory failed(ClientTrouble trouble, std::optional<int> status) {
  return MatchHistory{.ok = false, .trouble = trouble, .status = status};
}

}  // namespace

// Identities and team results are gathered into maps first, so the participants can be completed
// in a single pass whatever order the lists are in.
MatchGame match_game(const Json& game) {
  MatchGame out{.id = as_int(member(game, "gameId")),
                .queue_id = as_int(member(game, "queueId")),
                .game_mode = get_str(game, "gameMode", ""),
                .created_ms = std::max(0LL, get_int(game, "gameCreation", 0)),
                .duration_s = std::max(0LL, get_int(game, "gameDuration", 0))};
  // The pointers lead into `game` itself, so they hold only while the caller's JSON lives; nothing
  // of them is kept in the result.
  std::map<long long, const Json*> identities;
  for (const Json& item : list_of(game, "participantIdentities")) {
    auto pid = as_int(member(item, "participantId"));
    const Json& player = member(item, "player");
    // With a repeated participantId, emplace keeps the first identity.
    if (pid && player.is_object()) identities.emplace(*pid, &player);
  }
  // The team's "Win"/"Fail" stands in for a participant whose stats say nothing.
  std::map<long long, bool> team_won;
  for (const Json& team : list_of(game, "teams")) {
    auto side = as_int(member(team, "teamId"));
    std::string win = get_str(team, "win", "");
    // Any other text leaves the side out of the map, so its result stays unknown instead of
    // counting as a loss.
    if (side && (win == "Win" || win == "Fail")) team_won[*side] = win == "Win";
  }
  for (const Json& item : list_of(game, "participants")) {
    // An empty entry must not be counted: played_game relies on the number of participants when it
    // falls back to the only one.
    if (!item.is_object() || item.empty()) continue;
    MatchParticipant p;
    auto pid = as_int(member(item, "participantId"));
    // A participant without an identity is still kept, with empty name and puuid.
    if (auto who = pid ? identities.find(*pid) : identities.end(); who != identities.end()) {
      const Json& identity = *who->second;
      p.puuid = get_str(identity, "puuid", "");
      RiotId id = riot_id_of(identity, "gameName", "tagLine");
      p.game_name = std::move(id.game_name);
      p.tag_line = std::move(id.tag_line);
    }
    const Json& stats = member(item, "stats");
    const Json& timeline = member(item, "timeline");
    p.team_id = positive_id(item, "teamId");
    p.champion_id = as_int(member(item, "championId"));
    const Json& win = member(stats, "win");
    // A boolean in the stats wins over the team's result, even when it is false. If neither source
    // speaks, `win` stays absent.
    if (win.is_boolean()) {
      p.win = win.get<bool>();
    } else if (p.team_id) {
      if (auto t = team_won.find(*p.team_id); t != team_won.end()) p.win = t->second;
    }
    p.remake = is_true(stats, "gameEndedInEarlySurrender");
    p.lane = upper_text(timeline, "lane");
    p.role = upper_text(timeline, "role");
    p.damage = get_int(stats, "totalDamageDealtToChampions", 0);
    p.kills = count(stats, "kills");
    p.deaths = count(stats, "deaths");
    p.assists = count(stats, "assists");
    // Each part is capped at 100000, so the sum can't overflow an int; 150 minions and 12 monsters
    // give 162.
    p.cs = count(stats, "totalMinionsKilled") + count(stats, "neutralMinionsKilled");
    out.participants.push_back(std::move(p));
  }
  return out;
}

// The game's own fields are copied first, so they survive when no participant can be chosen.
PlayedGame played_game(const MatchGame& game, const std::string& puuid) {
  PlayedGame out{.id = game.id,
                 .queue_id = game.queue_id,
                 .game_mode = game.game_mode,
                 .created_ms = game.created_ms,
                 .duration_s = game.duration_s};
  const auto& ps = game.participants;
  auto it = std::find_if(ps.begin(), ps.end(), [&](const MatchParticipant& p) {
    // An empty puuid must match nobody; otherwise it would pick the first participant whose
    // identity is missing.
    return !puuid.empty() && p.puuid == puuid;
  });
  // With a single participant there is nobody to confuse him with, so he is taken whatever his
  // puuid says. With two or more and no match, the player's fields keep their defaults.
  if (it == ps.end() && ps.size() == 1) it = ps.begin();
  if (it == ps.end()) return out;
  out.champion_id = it->champion_id;
  out.win = it->win;
  out.remake = it->remake;
  out.lane = it->lane;
  out.role = it->role;
  out.damage = it->damage;
  out.kills = it->kills;
  out.deaths = it->deaths;
  out.assists = it->assists;
  out.cs = it->cs;
  out.team_id = it->team_id;
  return out;
}

// Tells three failures apart: no answer, an answer other than 200, and a 200 whose body can't be
// read.
MatchHistory fetch_match_history(ClientApi& client, const std::string& puuid, int n) {
  const std::string path = "/lol-match-history/v1/products/lol/" + encode_path_segment(puuid) +
                           "/matches?begIndex=0&endIndex=" + std::to_string(n);
  Response response = client.get(path, HISTORY_TIMEOUT);
  const auto& status = response.status;
  if (!status) return failed(ClientTrouble::no_answer, status);
  if (*status != 200) return failed(ClientTrouble::refused, status);
  MatchHistory history = match_history_from_body(response.body, puuid, n);
  // The parser knows only the body and leaves the status absent, so it is filled in here, for an
  // unreadable body too.
  history.status = status;
  return history;
}

MatchHistory match_history_from_body(std::string_view body, const std::string& puuid, int n) {
  // A negative n becomes 0 before the cast, which would otherwise turn it into a huge count.
  const std::size_t wanted = static_cast<std::size_t>(std::max(n, 0));
  auto parsed = parse_json_prefix(body, {"games", "games"}, wanted);
  if (!parsed) return failed(ClientTrouble::unreadable, std::nullopt);
  const Json& list = member(member(*parsed, "games"), "games");
  // An empty list passes this test: a player without games gives an ok history with none in it.
  if (!list.is_array()) return failed(ClientTrouble::unreadable, std::nullopt);
  MatchHistory history{.ok = true};
  // The list may be shorter or longer than asked: 100 games with n = 20 keep the first 20, 5 games
  // keep all 5.
  const std::size_t keep = std::min(list.size(), wanted);
  history.games.reserve(keep);
  for (std::size_t i = 0; i < keep; ++i)
    history.games.push_back(played_game(match_game(list[i]), puuid));
  return history;
}

}  // namespace qv
