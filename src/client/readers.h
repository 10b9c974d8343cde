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

// Both sides of `session` from `me`: the team that holds him and the other,
// as members with the selected position lower-cased; none while `me` is
// unknown or on neither team.
GameSides sides_of(const GameSession& session, const Player& me);

// "name#tag" split at its '#'; a name without one has an empty tag.
RiotId riot_id_from(std::string_view text);

// A record's Riot ID under its two keys (gameName and tagLine, or the
// end-of-game block's riotIdGameName and riotIdTagLine); without a name there,
// the one its summonerName spells ("name#tag", or a bare name of before Riot IDs).
RiotId riot_id_of(const Json& record, std::string_view name_key, std::string_view tag_key);

// The game client's /liveclientdata/playerlist body. A player is named by
// riotIdGameName and riotIdTagLine, else riotId, else summonerName (games of
// 2023 sent only that: "name#tag" or a bare name). A player that is not an
// object, has no name or a team other than ORDER or CHAOS reads as absent.
std::vector<LivePlayer> live_players_from_body(std::string_view body);

// The game client's /liveclientdata/activeplayername body: a JSON string,
// "name#tag" (a bare name in older games). Absent unless a non-empty string.
std::optional<RiotId> active_player_from_body(std::string_view body);

// The list split by `me`'s team. A tag is compared (ignoring case) only when
// both sides have one, as older lists carry none. Both sides are empty when
// `me` is not in the list: which side is whose cannot be told then.
LiveSides live_sides_of(const std::vector<LivePlayer>& players, const RiotId& me);

// A live player as a member: his Riot ID and lower-cased position, with the
// puuid, summonerId and level of `found` (his look-up; empty when it failed).
ChampSelectMember member_from_live(const LivePlayer& live, const Player& found);

// The lobby's body (/lol-lobby/v2/lobby): the puuids of the player's party.
std::vector<std::string> party_from_lobby_body(std::string_view body);

// The friends list's body: friends with a puuid, named by gameName or else name.
std::vector<ChampSelectMember> friends_from_body(std::string_view body);

}  // namespace qv
