#pragma once
// "Have I met this player before": the numbers a line such as
// "遇见 2次 · 3天前 同队 胜 · 他用亚索" needs, worked out by the player store.
#include <optional>
#include <string>
#include <vector>

namespace qv {

// One game of a player's recent history as the analysis fetched it, for the
// games the store has not recorded.
struct SeenGame {
  long long game_id = 0;
  long long time_ms = 0;
  std::optional<long long> champion_id = {};
  std::optional<long long> side = {};  // teamId: 100 or 200
  std::optional<bool> win = {};
  long long duration_s = 0;
};

// A player's fetched history; the current player's own belongs among them,
// since only a game in both histories is known to be shared.
struct SeenHistory {
  std::string puuid = {};
  std::vector<SeenGame> games = {};
};

// A game the current player and the other player both played.
struct SharedGame {
  long long game_id = 0;
  long long time_ms = 0;
  std::optional<bool> same_side = {};         // absent when a side is unknown
  std::optional<bool> we_won = {};            // the current player's result
  std::optional<long long> champion_id = {};  // what the other player played
  long long end_ms = 0;                       // when it ended: how long ago counts from here
  bool operator==(const SharedGame&) const = default;
};

// One game the store holds with both the current player and another, as
// the list of games played together shows it.
struct GameTogether {
  long long game_id = 0;
  long long end_ms = 0;  // when it ended
  std::optional<long long> queue_id = {};
  std::optional<bool> same_side = {};  // absent when a side is unknown
  std::optional<bool> we_won = {};     // the current player's side's result
  std::optional<long long> his_champion_id = {};
  std::optional<long long> my_champion_id = {};
  long long kills = 0, deaths = 0, assists = 0;  // his
  bool operator==(const GameTogether&) const = default;
};

struct MetBefore {
  std::string puuid = {};
  int games = 0;                        // games shared; 0 when never met
  std::optional<SharedGame> last = {};  // the newest of them
  bool operator==(const MetBefore&) const = default;
};

}  // namespace qv
