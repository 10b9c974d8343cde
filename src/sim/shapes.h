#pragma once
// The client's own JSON shapes, built from the few values a scenario gives.
// Keys come in the client's (alphabetical) order; keys a scenario sets itself
// replace the defaults in place or are added at the end.
#include <string>
#include <vector>

#include "core/json.h"
#include "sim/scenario.h"

namespace qv::sim {

// A match-history game in the short form a scenario writes.
struct CompactGame {
  long long queue_id = 420;
  long long champion_id = 0;
  Json win = false;  // true, false or null (undecided)
  std::string lane = "NONE";
  std::string role = "NONE";
  long long damage = 15000;
  long long duration_s = 1800;
  long long game_id = 0;
  long long created_ms = 0;
  bool remake = false;
};

// `player` is a scenario player: an object with at least `puuid`; its keys
// other than `history` are summoner fields.
Json summoner_object(const Json& player);
Json full_game(const CompactGame& game, const Json& player, const std::string& platform_id);

// `player` may be null (an entry without a player). A hidden member carries
// no identity but the obfuscated ids the client sends instead.
Json champ_select_member(const Json& keys, const Json& player, bool hidden, int team);
Json champ_select_session(const Json& keys, Json my_team, Json their_team, long long local_cell);

Json gameflow_member(const Json& keys, const Json& player);
// `queues` is the scenario's queue asset (a list, or an object keyed by id).
Json gameflow_session(const std::string& phase, const Json& game_keys, Json team_one, Json team_two,
                      const Json& queues);

Json friend_object(const Json& keys, const Json& player, const std::string& platform_id);

// A finished game in the short form a scenario writes.
struct FinishedPlayerEntry {
  Json player;  // the scenario player
  long long champion_id = 0;
  long long kills = 0;
  long long deaths = 0;
  long long assists = 0;
};
struct FinishedGameEntry {
  long long game_id = 0;
  long long queue_id = 420;
  long long created_ms = 0;
  long long duration_s = 1800;
  long long winner = 100;                     // the winning team's id
  std::vector<FinishedPlayerEntry> team_one;  // team 100
  std::vector<FinishedPlayerEntry> team_two;  // team 200
};

// /lol-match-history/v1/games/{gameId}: every participant with its identity.
Json match_history_game(const FinishedGameEntry& game, const std::string& platform_id);
// /lol-end-of-game/v1/eog-stats-block, as the current player (`me_puuid`) sees it.
Json eog_stats_block(const FinishedGameEntry& game, const std::string& me_puuid);

// The match-history list answer holding games `begin`..`end`, both included.
Json match_list(const History& history, long long begin, long long end,
                const std::string& platform_id);

// The ranked-stats answer from a scenario player's `ranked`: an object of
// queue type -> {tier, division, lp, wins, losses}, or null (unranked
// everywhere). Solo/duo and flex are always there, unranked unless given.
Json ranked_stats(const Json& ranked);

// The champion-mastery answer for `puuid`: one entry per compact entry
// {"champ": id, "points": n, "level": n, "last": ms}, in the client's shape.
Json champion_mastery(const std::string& puuid, const Json& compact);

// /lol-game-queues/v1/queues for the queues of the game-data asset (a list,
// or an object keyed by id): each queue's id, name, gameMode, type, isRanked.
Json game_queues(const Json& queues_asset);

// The client's error body: {"errorCode":"RPC_ERROR","httpStatus":..,...}.
Json rpc_error(int status, const std::string& message);

// Sets every member of `keys` on `base` (existing keys keep their place).
void put_all(Json& base, const Json& keys);

// Stable made-up ids derived from a text, so that scenarios need not give them.
unsigned long long stable_hash(const std::string& text);
std::string made_up_uuid(const std::string& seed);

}  // namespace qv::sim
