#pragma once
// The game's own interface (port 2999 while a game runs), in its own shapes.
#include <string>

#include "core/json.h"

namespace qv::sim {

// Games since late 2023 name a player by Riot ID (riotId, riotIdGameName,
// riotIdTagLine, and "name#tag" in summonerName); games of 2023 sent only
// summonerName, the bare name.
enum class LiveShape { riot_id, summoner_name };

// One entry of /liveclientdata/playerlist. `player` is a scenario player or
// null (a bot or an entry of its own keys); `keys` go over the defaults.
Json live_player(const Json& keys, const Json& player, LiveShape shape);

// The /liveclientdata/activeplayername answer for `player`: a JSON string.
Json active_player_name(const Json& player, LiveShape shape);

}  // namespace qv::sim
