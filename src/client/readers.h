#pragma once
// The client's answers read into records: pure functions from a JSON value or
// an answer's body text, so they can be tested (and fuzzed) without a client.
// A body that is not JSON, or not of the expected shape, reads as empty.
#include <optional>
#include <string_view>
#include <vector>

#include "client/records.h"
#include "core/json.h"

namespace qv {

// A player from any client object that names one (summoner, friend, member).
Player player_from(const Json& record);
// A summoner look-up or the current player; absent unless the body is an object.
std::optional<Player> player_from_body(std::string_view body);

// One member of a champ-select team (no is_me: that needs the current player).
ChampSelectMember member_from(const Json& record);

// The champ-select session's body: the own team with the player first, then by
// cell, 0 or no cell last; the other team by cell. The player is the member
// with `me`'s puuid or, when `me` has none, the session's localPlayerCellId.
// `in_session` is left false: the caller knows whether a session answered.
LineUp lineup_from_body(std::string_view body, const Player& me);

// The gameflow session's body.
GameSession game_session_from_body(std::string_view body);

// True when `me` (by puuid) plays in one of the session's teams.
bool side_known(const GameSession& session, const Player& me);

// The team of `session` that does not hold `me`, as members with the selected
// position lower-cased; none while `me` is unknown or on neither team.
std::vector<ChampSelectMember> opponents_of(const GameSession& session, const Player& me);

// The friends list's body: friends with a puuid, named by gameName or else name.
std::vector<ChampSelectMember> friends_from_body(std::string_view body);

}  // namespace qv
