#pragma once
// The few questions the system asks the client, as plain records that never
// fail: a failed request reads as an empty text, record or list.
#include <optional>
#include <string>
#include <vector>

#include "client/records.h"

namespace qv {
class ClientApi;

// The gameflow phase; "" when the client did not say it.
std::string current_phase(ClientApi& client);
// The same, telling a busy client (a 503: there, but not answering now) from
// one that did not answer or answered something else.
struct PhaseRead {
  std::string phase = {};  // "" when not read
  bool busy = false;
};
PhaseRead read_phase(ClientApi& client);
// The champ-select session: a 200 answer says one exists, its body who is in
// it; no answer, or one that is not a session, is a trouble, and a 503 a busy
// client (`busy`): neither is "no session".
// `me` orders the own team (the player first).
LineUp session_members(ClientApi& client, const Player& me);
// Same, asking for the current player first.
LineUp session_members(ClientApi& client);
// The gameflow session; absent when the client gives none.
std::optional<GameSession> game_session(ClientApi& client);
// Whom to look up when the game's own list names the players.
enum class LookUp { opponents, both_sides };
// Both sides of the running game. The gameflow session names them on Tencent's
// servers; Riot's servers send it with empty teams once the game has started,
// and then `game` (the game's own interface, when given) names them from its
// player list, each player's puuid found through `client` by Riot ID. Both
// sides are empty while neither way tells which side is the player's.
GameSides sides_in_game(ClientApi& client, ClientApi* game, const GameSession& session,
                        const Player& me, LookUp who);
// The same from a fresh read of the gameflow session and the current player.
GameSides game_sides(ClientApi& client, ClientApi* game, LookUp who = LookUp::both_sides);
// The sides from the game's own player list alone, each player's puuid found
// through `client` by Riot ID (the own side too with LookUp::both_sides). Both
// sides are empty while the game does not answer or does not place the player.
GameSides sides_from_game(ClientApi& client, ClientApi& game, LookUp who = LookUp::both_sides);
// The summoner with this Riot ID (a bare name when the ID has no tag); an
// empty record when the client finds none.
Player summoner_by_riot_id(ClientApi& client, const RiotId& id);
// The client's locale (/riotclient/region-locale: "zh_CN", "en_US"...);
// `fallback` (the client log's --locale, "" when unknown) when it does not say.
std::string client_locale(ClientApi& client, const std::string& fallback = {});
// The current player; an empty record when the client gives none.
Player get_me(ClientApi& client);
// The member's summoner look-up; an empty record without a real summonerId.
Player member_info(ClientApi& client, const ChampSelectMember& member);
std::vector<ChampSelectMember> friends_members(ClientApi& client);
// The puuids of the player's party (the lobby's members); empty when the
// client has no lobby or does not answer.
std::vector<std::string> party_members(ClientApi& client);
// The first of displayName, gameName, summonerName, with "#tag" when the
// player has a tag and the name holds no "#".
std::string player_name(const Player& p);

}  // namespace qv
