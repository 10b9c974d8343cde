#pragma once
// The champ-select line-up as the watch loop and the poller see it: its
// signature, and the short wait for teammates' ids to fill in.
#include "client/queries.h"
#include "core/clock.h"
#include "core/json.h"

namespace qv {

// Per teammate, in order: [cellId, puuid when non-empty else gameName (or null)].
Json lineup_signature(const std::vector<Json>& own);

// True when some teammate has neither a non-empty puuid nor a non-empty gameName.
bool ids_missing(const std::vector<Json>& own);

// Waits up to 4 s, re-reading every 0.4 s, while a teammate's ids are missing.
// `lineup` ends as the last read (empty when that read found no session).
// Returns the signature of the last read that found a session.
Json settle_lineup(ClientApi& lcu, Clock& clock, ChampSelectLineup& lineup);

}  // namespace qv
