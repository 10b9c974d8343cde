#include "client/queries.h"

#include <algorithm>

#include "client/client_api.h"
#include "core/json_read.h"
#include "core/utf8.h"

namespace qv {

namespace {

// Cell order: 1..98 first, then 0 or no cell (as 99).
long long cell_rank(const Json& member) {
  long long cell = get_int(member, "cellId", 0);
  return cell == 0 ? 99 : cell;
}

std::vector<Json> object_entries(const Json& list) {
  std::vector<Json> out;
  if (!list.is_array()) return out;
  for (const auto& item : list) {
    if (item.is_object()) out.push_back(item);
  }
  return out;
}

Json object_answer(ClientApi& lcu, const std::string& path) {
  auto answer = lcu.json(path);
  return answer && answer->is_object() ? *answer : Json::object();
}

}  // namespace

std::string current_phase(ClientApi& lcu) {
  auto [status, body] = lcu.get("/lol-gameflow/v1/gameflow-phase", 5);
  if (status != 200) return {};
  return trim_char(utf8_repair(body), '"');
}

ChampSelectLineup session_members(ClientApi& lcu) {
  ChampSelectLineup lineup;
  auto [status, body] = lcu.get("/lol-champ-select/v1/session", 5);
  if (status != 200) return lineup;
  lineup.in_session = true;
  Json session = object_answer(lcu, "/lol-champ-select/v1/session");
  Json me = get_me(lcu);
  auto my_puuid = get_str(me, "puuid");
  bool know_me = my_puuid && !my_puuid->empty();

  for (Json member : object_entries(member(session, "myTeam"))) {
    member["is_me"] = know_me && get_str(member, "puuid") == my_puuid;
    lineup.own.push_back(std::move(member));
  }
  std::stable_sort(lineup.own.begin(), lineup.own.end(), [](const Json& a, const Json& b) {
    bool a_me = is_true(a, "is_me"), b_me = is_true(b, "is_me");
    if (a_me != b_me) return a_me;
    return cell_rank(a) < cell_rank(b);
  });
  lineup.other = object_entries(member(session, "theirTeam"));
  std::stable_sort(lineup.other.begin(), lineup.other.end(),
                   [](const Json& a, const Json& b) { return cell_rank(a) < cell_rank(b); });
  lineup.queue_id = get_int(session, "queueId");
  return lineup;
}

std::vector<Json> enemies_from_gameflow(ClientApi& lcu) {
  Json session = object_answer(lcu, "/lol-gameflow/v1/session");
  Json game = object_or_empty(session, "gameData");
  auto my_puuid = get_str(get_me(lcu), "puuid");
  std::vector<Json> one = object_entries(member(game, "teamOne"));
  std::vector<Json> two = object_entries(member(game, "teamTwo"));
  if (one.empty() && two.empty()) return {};
  // A player without a puuid matches an unknown current player.
  bool own_is_one = std::any_of(one.begin(), one.end(),
                                [&](const Json& p) { return get_str(p, "puuid") == my_puuid; });
  const std::vector<Json>& opponents = own_is_one ? two : one;
  std::vector<Json> out;
  for (const auto& p : opponents) {
    out.push_back(Json{{"puuid", get_str(p, "puuid", "")},
                       {"summonerId", get_int(p, "summonerId", 0)},
                       {"assignedPosition", ascii_lower(get_str(p, "selectedPosition", ""))}});
  }
  return out;
}

Json get_me(ClientApi& lcu) {
  Json me = object_answer(lcu, "/lol-summoner/v1/current-summoner");
  return me.empty() ? Json::object() : me;
}

Json member_info(ClientApi& lcu, const Json& member_record) {
  long long id = get_int(member_record, "summonerId", 0);
  if (id == 0) return Json::object();
  return object_answer(lcu, "/lol-summoner/v1/summoners/" + std::to_string(id));
}

std::vector<Json> friends_members(ClientApi& lcu) {
  auto answer = lcu.json("/lol-chat/v1/friends");
  std::vector<Json> out;
  for (const auto& f : object_entries(answer ? *answer : Json::array())) {
    std::string puuid = get_str(f, "puuid", "");
    if (puuid.empty()) continue;
    Json record = Json::object();
    record["puuid"] = puuid;
    record["summonerId"] = member(f, "summonerId");
    std::string name = get_str(f, "gameName", "");
    record["gameName"] = name.empty() ? member(f, "name") : Json(name);
    record["gameTag"] = member(f, "gameTag");
    out.push_back(std::move(record));
  }
  return out;
}

std::string player_name(const Json& p) {
  if (!p.is_object() || p.empty()) return {};
  std::string name;
  for (const char* key : {"displayName", "gameName", "summonerName"}) {
    name = get_str(p, key, "");
    if (!name.empty()) break;
  }
  std::string tag = get_str(p, "tagLine", "");
  if (tag.empty()) tag = get_str(p, "gameTag", "");
  if (!name.empty() && !tag.empty() && name.find('#') == std::string::npos) return name + "#" + tag;
  return name;
}

}  // namespace qv
