#include "client/finished_game.h"

#include <map>

#include "client/client_api.h"
#include "client/readers.h"
#include "core/json_read.h"
#include "core/json_text.h"

namespace qv {

namespace {

// A count the client sends; a negative or odd value reads as none.
long long count_of(const Json& record, std::string_view key) {
  auto n = get_int(record, key);
  return n && *n > 0 ? *n : 0;
}

// An id the client sends; 0 (none) and odd values read as absent.
std::optional<long long> id_of(const Json& record, std::string_view key) {
  auto id = get_int(record, key);
  return id && *id > 0 ? id : std::nullopt;
}

std::optional<bool> bool_of(const Json& v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}

// The game's own fields; absent without a positive gameId.
std::optional<FinishedGame> game_head(const Json& body) {
  auto id = id_of(body, "gameId");
  if (!id) return std::nullopt;
  FinishedGame game;
  game.game_id = *id;
  game.queue_id = get_int(body, "queueId");
  return game;
}

std::optional<FinishedGame> with_players(FinishedGame game) {
  if (game.players.empty()) return std::nullopt;
  return game;
}

}  // namespace

std::optional<FinishedGame> finished_game_from_history_body(std::string_view body) {
  auto parsed = parse_json(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  auto game = game_head(*parsed);
  if (!game) return std::nullopt;
  game->time_ms = count_of(*parsed, "gameCreation");
  game->duration_s = count_of(*parsed, "gameDuration");

  // Kept whole: the map points into it.
  const Json identity_list = array_or_empty(*parsed, "participantIdentities");
  std::map<long long, const Json*> identities;
  for (const Json& item : identity_list) {
    auto pid = get_int(item, "participantId");
    const Json& player = member(item, "player");
    if (pid && player.is_object()) identities[*pid] = &player;
  }
  // The team's "Win"/"Fail" stands in for a participant whose stats say nothing.
  std::map<long long, bool> team_won;
  for (const Json& team : array_or_empty(*parsed, "teams")) {
    auto side = get_int(team, "teamId");
    std::string win = get_str(team, "win", "");
    if (side && (win == "Win" || win == "Fail")) team_won[*side] = win == "Win";
  }

  for (const Json& item : array_or_empty(*parsed, "participants")) {
    auto pid = get_int(item, "participantId");
    auto who = pid ? identities.find(*pid) : identities.end();
    if (who == identities.end()) continue;
    const Json& identity = *who->second;
    FinishedPlayer p;
    p.puuid = get_str(identity, "puuid", "");
    if (p.puuid.empty()) continue;
    p.game_name = get_str(identity, "gameName", "");
    p.tag_line = get_str(identity, "tagLine", "");
    if (p.game_name.empty()) {
      RiotId id = riot_id_from(get_str(identity, "summonerName", ""));
      p.game_name = id.game_name;
      p.tag_line = id.tag_line;
    }
    p.side = id_of(item, "teamId");
    p.champion_id = id_of(item, "championId");
    const Json& stats = member(item, "stats");
    p.win = bool_of(member(stats, "win"));
    if (!p.win && p.side) {
      auto t = team_won.find(*p.side);
      if (t != team_won.end()) p.win = t->second;
    }
    p.kills = count_of(stats, "kills");
    p.deaths = count_of(stats, "deaths");
    p.assists = count_of(stats, "assists");
    game->players.push_back(std::move(p));
  }
  return with_players(std::move(*game));
}

std::optional<FinishedGame> finished_game_from_eog_body(std::string_view body) {
  auto parsed = parse_json(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  auto game = game_head(*parsed);
  if (!game) return std::nullopt;
  game->duration_s = count_of(*parsed, "gameLength");
  const long long ended_ms = count_of(*parsed, "endOfGameTimestamp");
  if (ended_ms > game->duration_s * 1000) game->time_ms = ended_ms - game->duration_s * 1000;

  for (const Json& team : array_or_empty(*parsed, "teams")) {
    const std::optional<bool> team_won = bool_of(member(team, "isWinningTeam"));
    const std::optional<long long> team_side = id_of(team, "teamId");
    for (const Json& item : array_or_empty(team, "players")) {
      FinishedPlayer p;
      p.puuid = get_str(item, "puuid", "");
      if (p.puuid.empty()) continue;
      p.game_name = get_str(item, "riotIdGameName", "");
      p.tag_line = get_str(item, "riotIdTagLine", "");
      if (p.game_name.empty()) {
        RiotId id = riot_id_from(get_str(item, "summonerName", ""));
        p.game_name = id.game_name;
        p.tag_line = id.tag_line;
      }
      p.side = id_of(item, "teamId");
      if (!p.side) p.side = team_side;
      p.champion_id = id_of(item, "championId");
      const Json& stats = member(item, "stats");
      p.win = team_won;
      if (!p.win) {
        if (auto w = get_int(stats, "WIN")) p.win = *w != 0;
      }
      p.kills = count_of(stats, "CHAMPIONS_KILLED");
      p.deaths = count_of(stats, "NUM_DEATHS");
      p.assists = count_of(stats, "ASSISTS");
      game->players.push_back(std::move(p));
    }
  }
  return with_players(std::move(*game));
}

std::optional<FinishedGame> finished_game(ClientApi& client, long long game_id, long long now_ms) {
  auto from = [&](const std::string& path, auto reader) -> std::optional<FinishedGame> {
    auto [status, body] = client.get(path);
    if (status != 200) return std::nullopt;
    auto game = reader(body);
    if (!game || game->game_id != game_id) return std::nullopt;
    return game;
  };
  auto game = from("/lol-match-history/v1/games/" + std::to_string(game_id),
                   finished_game_from_history_body);
  if (!game) game = from("/lol-end-of-game/v1/eog-stats-block", finished_game_from_eog_body);
  if (game && game->time_ms == 0) game->time_ms = now_ms - game->duration_s * 1000;
  return game;
}

}  // namespace qv
