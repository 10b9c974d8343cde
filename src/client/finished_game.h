#pragma once
// A finished game as the player store records it: the game and its players,
// read from the match history's game or, failing that, the end-of-game
// screen's stats block. Pure readers from the body text, as in readers.h: a
// body that is not of the expected shape reads as absent, never throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
class ClientApi;

struct FinishedPlayer {
  std::string puuid = {};
  std::string game_name = {};  // his Riot ID in that game
  std::string tag_line = {};
  std::optional<long long> side = {};  // teamId: 100 or 200
  std::optional<long long> champion_id = {};
  std::optional<bool> win = {};  // absent when the client did not say
  long long kills = 0;
  long long deaths = 0;
  long long assists = 0;
  bool operator==(const FinishedPlayer&) const = default;
};

struct FinishedGame {
  long long game_id = 0;
  std::optional<long long> queue_id = {};
  long long time_ms = 0;  // when it started, ms since the epoch; 0 when unknown
  long long duration_s = 0;
  std::vector<FinishedPlayer> players = {};  // those with a puuid, in the client's order
  bool operator==(const FinishedGame&) const = default;
};

// /lol-match-history/v1/games/{gameId}: `participants` joined to
// `participantIdentities` by participantId. Absent without a positive gameId
// or without a single player who has a puuid.
std::optional<FinishedGame> finished_game_from_history_body(std::string_view body);

// /lol-end-of-game/v1/eog-stats-block: `teams[].players[]`, the team's
// isWinningTeam as each player's result, K/D/A from `stats`. The block tells
// only when the game ended (endOfGameTimestamp): the start is that less its
// length; 0 when it tells neither. Absent as above.
std::optional<FinishedGame> finished_game_from_eog_body(std::string_view body);

// The game `game_id`: the match history's game first, then the end-of-game
// block when that fails or is another game. A game whose time is unknown is
// dated by `now_ms` less its length. Absent when neither answers with it.
std::optional<FinishedGame> finished_game(ClientApi& client, long long game_id, long long now_ms);

}  // namespace qv
