/*
 * Turns the client's JSON about one finished game into a FinishedGame, from either of two body
 * shapes. Both readers parse the text, take the game's own fields, collect the players that have a
 * puuid and finish in with_players, which rejects a game left with none. finished_game makes the
 * requests, hands each body to its reader and fills in a start time when the reader left it at 0.
 * No state is kept between calls.
 */
#include "client/finished_game.h"

#include "client/client_api.h"
#include "client/match_game.h"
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

// Only a JSON boolean counts: 1 or "true" reads as absent, which lets the caller turn to another
// source for the result.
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
  // Read without the positive check of id_of, so a queueId of 0 stays 0 instead of becoming
  // absent.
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
  const MatchGame read = match_game(*parsed);
  if (!read.id || *read.id <= 0) return std::nullopt;
  FinishedGame game{.game_id = *read.id,
                    .queue_id = read.queue_id,
                    .time_ms = read.created_ms,
                    .duration_s = read.duration_s};
  for (const MatchParticipant& p : read.participants) {
    if (p.puuid.empty()) continue;
    // Only the champion is filtered here, 0 becoming absent; the counts and the result are taken
    // over as match_game read them.
    game.players.push_back(FinishedPlayer{
        .puuid = p.puuid,
        .game_name = p.game_name,
        .tag_line = p.tag_line,
        .side = p.team_id,
        .champion_id = p.champion_id && *p.champion_id > 0 ? p.champion_id : std::nullopt,
        .win = p.win,
        .kills = p.kills,
        .deaths = p.deaths,
        .assists = p.assists});
  }
  return with_players(std::move(game));
}

std::optional<FinishedGame> finished_game_from_eog_body(std::string_view body) {
  auto parsed = parse_json(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  auto game = game_head(*parsed);
  if (!game) return std::nullopt;
  game->duration_s = count_of(*parsed, "gameLength");
  const long long ended_ms = count_of(*parsed, "endOfGameTimestamp");
  // With an end of 1765001700000 and a length of 1700 s the start is 1765000000000. A missing end
  // reads as 0, fails this test and leaves time_ms at 0, so no negative start is stored.
  if (ended_ms > game->duration_s * 1000) game->time_ms = ended_ms - game->duration_s * 1000;

  for (const Json& team : array_or_empty(*parsed, "teams")) {
    const std::optional<bool> team_won = bool_of(member(team, "isWinningTeam"));
    const std::optional<long long> team_side = id_of(team, "teamId");
    for (const Json& item : array_or_empty(team, "players")) {
      FinishedPlayer p;
      p.puuid = get_str(item, "puuid", "");
      if (p.puuid.empty()) continue;
      RiotId id = riot_id_of(item, "riotIdGameName", "riotIdTagLine");
      p.game_name = std::move(id.game_name);
      p.tag_line = std::move(id.tag_line);
      p.side = id_of(item, "teamId");
      // The player's own teamId wins; the enclosing team's id fills in when he has none.
      if (!p.side) p.side = team_side;
      p.champion_id = id_of(item, "championId");
      const Json& stats = member(item, "stats");
      p.win = team_won;
      // The player's WIN stat is consulted only when the team has no boolean result. If both are
      // missing, win stays absent rather than false.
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
  // Any failure gives nullopt, which is what moves the caller on to the next source. The id
  // comparison matters most for the end-of-game path, which does not name a game and so may answer
  // with a different one.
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
  // For a now_ms of 1766000000000 and a length of 1712 s this gives 1765998288000; with an unknown
  // length the game is dated now_ms itself.
  if (game && game->time_ms == 0) game->time_ms = now_ms - game->duration_s * 1000;
  return game;
}

}  // namespace qv
