#pragma once
// One game of a player's recent history as the analysis sees it: the
// client's record of it and what the analysis made of it.
#include <string>

#include "analysis/classify.h"
#include "client/match_game.h"

namespace qv {

struct Game : PlayedGame {
  Mode mode = Mode::other;    // worked out by summarize
  std::string champion = {};  // his champion's name, filled in by summarize ("" when unknown)
  bool operator==(const Game&) const = default;
};

}  // namespace qv
