#pragma once
// The champ-select line-up as the follower sees it: its signature, and the
// short wait for teammates' ids to fill in.
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "client/queries.h"
#include "core/clock.h"

namespace qv {

// Per teammate, in order: the cell, and the puuid when non-empty else the gameName.
using LineupSignature = std::vector<std::pair<std::optional<long long>, std::string>>;

LineupSignature lineup_signature(const std::vector<ChampSelectMember>& own);

// True when some teammate whose name is not hidden has neither a non-empty
// puuid nor a non-empty gameName.
bool ids_missing(const std::vector<ChampSelectMember>& own);

// Waits up to 4 s, re-reading every 0.4 s, while a teammate's ids are missing
// (a stop ends the wait). `lineup` ends as the last read (empty when that read
// found no session; a busy or failed read ends the wait with the one before).
// Returns the signature of the last read that found a session.
LineupSignature settle_lineup(ClientApi& client, Clock& clock, LineUp& lineup, const Player& me,
                              std::stop_token stop = {});

}  // namespace qv
