#pragma once
// A player's recent games and their summary.
#include <optional>
#include <string>
#include <string_view>

#include "analysis/dictionaries.h"
#include "analysis/records.h"
#include "analysis/thresholds.h"
#include "core/clock.h"
#include "core/json.h"

namespace qv {
class ClientApi;

// Reads the last n games of a player from the client in one request: a
// failed one is asked again only by the client's gate (GatedClient with
// Retry::failures), the one rule for how often a read is tried.
History fetch_recent(ClientApi& session, const std::string& puuid, int n = RECENT_N);

// The history in a 200 answer's body (the part of fetch_recent that needs no
// client): "结构异常" when the body lacks the nested games list.
History history_from_body(std::string_view body, const std::string& puuid, int n = RECENT_N);

// One game of the client's list, seen from the player's own participant.
Game game_record(const Json& game, const std::string& puuid);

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
