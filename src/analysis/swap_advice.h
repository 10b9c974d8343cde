#pragma once
// Which swap of the line-up's positions puts the most players on their main
// position while moving the fewest.
#include <string>
#include <vector>

#include "analysis/records.h"

namespace qv {

struct SwapMove {
  std::string name;  // the entry's name, "（你）" included for the player
  Position from;
  Position to;
  bool operator==(const SwapMove&) const = default;
};

struct SwapAdvice {
  std::vector<SwapMove> moves;
  int before = 0;
  int after = 0;
  int players = 0;  // players the advice considered
};

// Over the entries with a summary and a known position (at most five: a team).
SwapAdvice swap_advice(const std::vector<PlayerEntry>& entries);

}  // namespace qv
