#pragma once
// Player entries, swap advice and warning lines turned into the served team
// and opponent objects, premade groups included.
#include <string>
#include <vector>

#include "analysis/records.h"
#include "analysis/swap_advice.h"
#include "analysis/thresholds.h"
#include "core/json.h"
#include "core/lang.h"

namespace qv {

// One served entry object, its premade group not yet set; `warn` is the text
// of the player's warning line.
Json ser_entry(const PlayerEntry& entry, bool enemy = false, const std::string& warn = "",
               Lang lang = Lang::zh);

// The team object of a whole line-up (the player is left out). `warns` holds
// each entry's own warning text, in entry order.
Json ser_team(const std::vector<PlayerEntry>& entries, const std::vector<SwapMove>& moves,
              int before, int after, int players, const std::vector<std::string>& lines,
              const std::vector<std::string>& warns, Lang lang = Lang::zh);

// The opponent object; `line` may be empty.
Json ser_enemy(const std::vector<PlayerEntry>& entries, const std::string& line,
               Lang lang = Lang::zh);

// The premade object of served items whose groups are set.
Json premade(const std::vector<Json>& items);

}  // namespace qv
