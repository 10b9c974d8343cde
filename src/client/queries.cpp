#include "client/queries.h"

#include <functional>

#include "client/client_api.h"
#include "client/gated_client.h"
#include "client/readers.h"
#include "core/json_read.h"
#include "core/json_text.h"
#include "core/url_encode.h"
#include "core/utf8.h"
#include "core/worker_pool.h"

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

std::string current_phase(ClientApi& client) { return read_phase(client).phase; }

PhaseRead read_phase(ClientApi& client) {
  auto [status, body] = client.get("/lol-gameflow/v1/gameflow-phase", 5);
  if (status != 200) return {.busy = status == 503};
  std::string phase = trim_char(utf8_repair(body), '"');
  // A phase is a short ASCII word; anything else would be carried into every state document.
  const bool word = phase.size() <= 32 && std::all_of(phase.begin(), phase.end(), [](char c) {
                      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                    });
  return {.phase = word ? phase : std::string()};
}

LineUp session_members(ClientApi& client, const Player& me) {
  auto [status, body] = client.get(CHAMP_SELECT, 10);
  if (status != 200)
    return {.trouble = status ? ClientTrouble::none : ClientTrouble::no_answer,
            .busy = status == 503};
  LineUp lineup = lineup_from_body(body, me);
  lineup.in_session = lineup.trouble == ClientTrouble::none;
  return lineup;
}

LineUp session_members(ClientApi& client) { return session_members(client, get_me(client)); }

std::optional<GameSession> game_session(ClientApi& client) {
  auto body = ok_body(client, GAMEFLOW);
  if (!body) return std::nullopt;
  return game_session_from_body(*body);
}

namespace {

// The game answers at once or not at all: nothing is running on its port
// before the game has loaded.
constexpr double GAME_TIMEOUT = 5;
constexpr std::size_t MAX_LOOKUPS = 8;

// The game's player list split by side; nothing when the game does not answer
// or does not say who the player is.
LiveSides read_live_sides(ClientApi& game) {
  auto list = ok_body(game, "/liveclientdata/playerlist", GAME_TIMEOUT);
  if (!list) return {};
  auto name = ok_body(game, "/liveclientdata/activeplayername", GAME_TIMEOUT);
  std::optional<RiotId> me = name ? active_player_from_body(*name) : std::nullopt;
  if (!me) return {};
  return live_sides_of(live_players_from_body(*list), *me);
}

// Members for `sides`, every player looked up by Riot ID on one pool (bots
// are nobody to look up); the own side's only when `own_too`.
GameSides named_sides(ClientApi& client, const LiveSides& sides, bool own_too) {
  std::vector<const LivePlayer*> players;
  if (own_too) {
    for (const auto& p : sides.own) players.push_back(&p);
  }
  for (const auto& p : sides.opponents) players.push_back(&p);
  // Through the client's gate: ten look-ups at once are more than a busy client takes.
  GatedClient gated(client);
  std::vector<std::function<Player()>> lookups;
  for (const LivePlayer* p : players) {
    lookups.push_back(
        [&gated, p] { return p->bot ? Player{} : summoner_by_riot_id(gated, p->id); });
  }
  std::vector<Player> found = run_in_pool<Player>(MAX_LOOKUPS, lookups);
  GameSides out;
  std::size_t i = 0;
  for (const auto& p : sides.own)
    out.own.push_back(member_from_live(p, own_too ? found[i++] : Player{}));
  for (const auto& p : sides.opponents) out.opponents.push_back(member_from_live(p, found[i++]));
  return out;
}

}  // namespace

GameSides sides_from_game(ClientApi& client, ClientApi& game, LookUp who) {
  return named_sides(client, read_live_sides(game), who == LookUp::both_sides);
}

GameSides sides_in_game(ClientApi& client, ClientApi* game, const GameSession& session,
                        const Player& me, LookUp who) {
  if (game != nullptr && session.team_one.empty() && session.team_two.empty())
    return sides_from_game(client, *game, who);
  // Without the player on one of the teams, either could be his own.
  return sides_of(session, me);
}

GameSides game_sides(ClientApi& client, ClientApi* game, LookUp who) {
  return sides_in_game(client, game, game_session(client).value_or(GameSession{}), get_me(client),
                       who);
}

Player summoner_by_riot_id(ClientApi& client, const RiotId& id) {
  std::string name = id.tag_line.empty() ? id.game_name : id.game_name + "#" + id.tag_line;
  auto body = ok_body(client, "/lol-summoner/v1/summoners?name=" + percent_encode(name));
  if (!body) return {};
  return player_from_body(*body).value_or(Player{});
}

std::string client_locale(ClientApi& client, const std::string& fallback) {
  auto body = ok_body(client, "/riotclient/region-locale", 5);
  if (!body) return fallback;
  auto answer = parse_json(*body);
  if (!answer) return fallback;
  std::string locale = get_str(*answer, "locale", "");
  // A locale is a short tag; anything else is not one.
  const bool tag =
      locale.size() <= 16 && std::all_of(locale.begin(), locale.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
      });
  return tag && !locale.empty() ? locale : fallback;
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

std::vector<std::string> party_members(ClientApi& client) {
  auto body = ok_body(client, "/lol-lobby/v2/lobby");
  return body ? party_from_lobby_body(*body) : std::vector<std::string>{};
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
