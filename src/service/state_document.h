#pragma once
// PlayerEntry records, swap advice and warning lines turned into the served
// team and opponent objects, premade groups included.
#include <string>
#include <vector>

#include "analysis/swap_advice.h"
#include "core/json.h"

namespace qv {

// One entry object. An entry with data comes back carrying its recent game ids
// under a private key that apply_groups removes; never serve it before that.
Json ser_entry(const Json& entry, bool enemy = false);

// The team object of a whole line-up (the player is left out). Writes
// `warn_text` into the caller's teammate records.
Json ser_team(std::vector<Json>& entries, const std::vector<SwapMove>& moves, int before, int after,
              int players, const std::vector<std::string>& lines);

// The opponent object; `line` may be empty.
Json ser_enemy(const std::vector<Json>& entries, const std::string& line);

// "W" or "L" for the latest ranked games of a PlayerSummary, newest first.
std::vector<std::string> recent_ranked(const Json& summary, int n = 5);

// Numbers the premade groups of players sharing a recent game, and strips the
// private game ids from every item.
void apply_groups(std::vector<Json>& items);

// The premade object of items that went through apply_groups.
Json premade(const std::vector<Json>& items);

}  // namespace qv
