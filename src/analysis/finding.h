#pragma once
// What stands out about one analysed player, as typed facts (a kind and its
// numbers): findings.h works them out, the wording says them.
#include <cstdint>

#include "analysis/classify.h"

namespace qv {

enum class FindingKind : std::uint8_t {
  // Why there is no summary.
  unidentified,     // no id to ask the client with
  private_history,  // he hides his games
  read_failed,      // the client did not give them: nothing said about him
  hidden,           // champion select hides his name until the game

  // A teammate's (or the player's, or a friend's) history.
  aram_only,            // n games, every one all-random, none ranked
  no_ranked,            // n games, none ranked
  mostly_aram,          // count of n games all-random (the line-up's queue is not)
  low_win_rate,         // count wins of n decided ranked games, below TEAMMATE_WIN_RATE
  main_elsewhere,       // pos: his main position (at least half of n), not the assigned one
  scattered_pool,       // count champions in n ranked games
  scattered_positions,  // n positioned games, none on a position half the time; pos: the most
  low_damage,           // count long ranked games under LOW_DAMAGE
  no_aram,              // n games, none all-random, in an all-random line-up
  few_ranked,           // count of n games ranked (remakes included), at most FEW_RANKED_MAX
  slump,                // count wins in the last SLUMP_GAMES ranked games

  // An opponent's history (other thresholds: facts, not warnings).
  aram_player,         // at least half his games all-random, few ranked
  little_ranked,       // count ranked games, fewer than OPPONENT_FEW_RANKED
  plays_elsewhere,     // pos: his most played position, not the one he holds now
  opponent_scattered,  // his most played is this position, yet under half of his games
  opponent_win_rate,   // count wins of n decided ranked games, below OPPONENT_WIN_RATE
};

struct Finding {
  FindingKind kind;
  int n = 0;      // the games the finding is about
  int count = 0;  // how many of them
  Position pos = Position::none;
  bool operator==(const Finding&) const = default;
};

}  // namespace qv
