#pragma once
// The few questions the system asks the client, as plain values that never fail.
// A MemberRecord is the client's player object (JSON), copied.
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"

namespace qv {
class ClientApi;

struct ChampSelectLineup {
  bool in_session = false;
  std::vector<Json> own;    // the player first, then by cell (0 or none last)
  std::vector<Json> other;  // by cell
  std::optional<long long> queue_id;
};

std::string current_phase(ClientApi& lcu);
ChampSelectLineup session_members(ClientApi& lcu);
std::vector<Json> enemies_from_gameflow(ClientApi& lcu);
Json get_me(ClientApi& lcu);
Json member_info(ClientApi& lcu, const Json& member);
std::vector<Json> friends_members(ClientApi& lcu);
std::string player_name(const Json& p);

}  // namespace qv
