#pragma once
// The few questions the system asks the client, as plain records that never
// fail: a failed request reads as an empty text, record or list.
#include <optional>
#include <string>
#include <vector>

#include "client/records.h"

namespace qv {
class ClientApi;

std::string current_phase(ClientApi& client);
// Two requests: the status says whether a session exists, then its body.
LineUp session_members(ClientApi& client);
std::vector<ChampSelectMember> enemies_from_gameflow(ClientApi& client);
// The running game's id from the gameflow session; absent without one.
std::optional<long long> current_game_id(ClientApi& client);
// The current player; an empty record when the client gives none.
Player get_me(ClientApi& client);
// The member's summoner look-up; an empty record without a real summonerId.
Player member_info(ClientApi& client, const ChampSelectMember& member);
std::vector<ChampSelectMember> friends_members(ClientApi& client);
// The first of displayName, gameName, summonerName, with "#tag" when the
// player has a tag and the name holds no "#".
std::string player_name(const Player& p);

}  // namespace qv
