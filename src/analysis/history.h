#pragma once
// The summary of a player's recent games: modes, ranked record, champions,
// positions; pure, over the games the client gave.
#include <optional>
#include <string>
#include <string_view>

#include "analysis/dictionaries.h"
#include "analysis/records.h"
#include "analysis/thresholds.h"
#include "core/clock.h"

namespace qv {

// The mode of a game: by its queue's name first, then by the game's and the
// queue's untranslated facts (see classify).
Mode game_mode(const Game& game, const Dictionaries& dicts);
// The mode of a queue by its id alone (a line-up's queue: no game to ask).
Mode queue_mode(std::optional<long long> queue_id, const Dictionaries& dicts);

// The champion pool over the ranked games (see Pool).
Pool pool_tag(const Summary& summary);

// The newest n ranked games played out (remakes left out), newest first.
std::vector<const Game*> latest_ranked(const Summary& summary, int n);

// The summary of a history whose `ok` is true.
Summary summarize(const History& history, const Dictionaries& dicts);

}  // namespace qv
