#include "client/queries.h"

#include "client/client_api.h"
#include "client/readers.h"
#include "core/utf8.h"

namespace qv {

namespace {

constexpr const char* CHAMP_SELECT = "/lol-champ-select/v1/session";
constexpr const char* GAMEFLOW = "/lol-gameflow/v1/session";

// The body of a 200 answer; absent otherwise.
std::optional<std::string> ok_body(ClientApi& client, const std::string& path,
                                   double timeout = 20) {
  auto [status, body] = client.get(path, timeout);
  if (status != 200) return std::nullopt;
  return std::move(body);
}

}  // namespace

std::string current_phase(ClientApi& client) {
  auto [status, body] = client.get("/lol-gameflow/v1/gameflow-phase", 5);
  if (status != 200) return {};
  std::string phase = trim_char(utf8_repair(body), '"');
  // A phase is a short ASCII word; anything else would be carried into every state document.
  const bool word = phase.size() <= 32 && std::all_of(phase.begin(), phase.end(), [](char c) {
                      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                    });
  return word ? phase : std::string();
}

LineUp session_members(ClientApi& client) {
  auto [status, body] = client.get(CHAMP_SELECT, 5);
  if (status != 200) return {};
  auto session = ok_body(client, CHAMP_SELECT);
  Player me = get_me(client);
  LineUp lineup = session ? lineup_from_body(*session, me) : LineUp{};
  lineup.in_session = true;
  return lineup;
}

std::vector<ChampSelectMember> enemies_from_gameflow(ClientApi& client) {
  auto body = ok_body(client, GAMEFLOW);
  GameSession session = body ? game_session_from_body(*body) : GameSession{};
  return opponents_of(session, get_me(client));
}

std::optional<long long> current_game_id(ClientApi& client) {
  auto body = ok_body(client, GAMEFLOW);
  if (!body) return std::nullopt;
  return game_session_from_body(*body).game_id;
}

Player get_me(ClientApi& client) {
  auto body = ok_body(client, "/lol-summoner/v1/current-summoner");
  if (!body) return {};
  return player_from_body(*body).value_or(Player{});
}

Player member_info(ClientApi& client, const ChampSelectMember& member) {
  if (member.player.summoner_id == 0) return {};
  auto body =
      ok_body(client, "/lol-summoner/v1/summoners/" + std::to_string(member.player.summoner_id));
  if (!body) return {};
  return player_from_body(*body).value_or(Player{});
}

std::vector<ChampSelectMember> friends_members(ClientApi& client) {
  auto body = ok_body(client, "/lol-chat/v1/friends");
  return body ? friends_from_body(*body) : std::vector<ChampSelectMember>{};
}

std::string player_name(const Player& p) {
  std::string name;
  for (const std::string* candidate : {&p.display_name, &p.game_name, &p.summoner_name}) {
    name = *candidate;
    if (!name.empty()) break;
  }
  std::string tag = p.tag_line.empty() ? p.game_tag : p.tag_line;
  if (!name.empty() && !tag.empty() && name.find('#') == std::string::npos) return name + "#" + tag;
  return name;
}

}  // namespace qv
