#include "client/readers.h"

#include <algorithm>

#include "core/json_read.h"
#include "core/json_text.h"
#include "core/utf8.h"

namespace qv {

namespace {

// Cell order: 1..98 first, then 0 or no cell (as 99).
long long cell_rank(const ChampSelectMember& member) {
  long long cell = member.cell_id.value_or(0);
  return cell == 0 ? 99 : cell;
}

std::vector<ChampSelectMember> members_of(const Json& list) {
  std::vector<ChampSelectMember> out;
  if (!list.is_array()) return out;
  for (const auto& item : list) {
    if (item.is_object()) out.push_back(member_from(item));
  }
  return out;
}

std::vector<GameParticipant> participants_of(const Json& list) {
  std::vector<GameParticipant> out;
  if (!list.is_array()) return out;
  for (const auto& item : list) {
    if (!item.is_object()) continue;
    out.push_back({player_from(item), get_str(item, "selectedPosition", "")});
  }
  return out;
}

Json object_body(std::string_view body) {
  auto parsed = parse_json(body);
  return parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
}

}  // namespace

Player player_from(const Json& record) {
  Player p;
  p.puuid = get_str(record, "puuid", "");
  p.summoner_id = get_int(record, "summonerId", 0);
  p.game_name = get_str(record, "gameName", "");
  p.tag_line = get_str(record, "tagLine", "");
  p.game_tag = get_str(record, "gameTag", "");
  p.display_name = get_str(record, "displayName", "");
  p.summoner_name = get_str(record, "summonerName", "");
  p.level = get_int(record, "summonerLevel");
  p.privacy = get_str(record, "privacy", "");
  return p;
}

std::optional<Player> player_from_body(std::string_view body) {
  auto parsed = parse_json(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return player_from(*parsed);
}

ChampSelectMember member_from(const Json& record) {
  ChampSelectMember m;
  m.player = player_from(record);
  m.cell_id = get_int(record, "cellId");
  m.assigned_position = get_str(record, "assignedPosition", "");
  m.autofilled = is_true(record, "isAutofilled");
  m.name_visibility = get_str(record, "nameVisibilityType", "");
  m.has_obfuscated_puuid = !get_str(record, "obfuscatedPuuid", "").empty();
  return m;
}

LineUp lineup_from_body(std::string_view body, const Player& me) {
  Json session = object_body(body);
  LineUp lineup;
  const bool know_me = !me.puuid.empty();
  lineup.own = members_of(member(session, "myTeam"));
  for (auto& m : lineup.own) m.is_me = know_me && m.player.puuid == me.puuid;
  std::stable_sort(lineup.own.begin(), lineup.own.end(),
                   [](const ChampSelectMember& a, const ChampSelectMember& b) {
                     if (a.is_me != b.is_me) return a.is_me;
                     return cell_rank(a) < cell_rank(b);
                   });
  lineup.other = members_of(member(session, "theirTeam"));
  std::stable_sort(lineup.other.begin(), lineup.other.end(),
                   [](const ChampSelectMember& a, const ChampSelectMember& b) {
                     return cell_rank(a) < cell_rank(b);
                   });
  lineup.queue_id = get_int(session, "queueId");
  return lineup;
}

GameSession game_session_from_body(std::string_view body) {
  Json session = object_body(body);
  const Json& game = member(session, "gameData");
  GameSession out;
  out.game_id = get_int(game, "gameId");
  out.queue_id = get_int(member(game, "queue"), "id");
  out.team_one = participants_of(member(game, "teamOne"));
  out.team_two = participants_of(member(game, "teamTwo"));
  const Json& selections = member(game, "playerChampionSelections");
  out.champion_selections = selections.is_array() || selections.is_object() ? selections.size() : 0;
  return out;
}

std::vector<ChampSelectMember> opponents_of(const GameSession& session, const Player& me) {
  const auto& one = session.team_one;
  const auto& two = session.team_two;
  if (one.empty() && two.empty()) return {};
  bool own_is_one = std::any_of(
      one.begin(), one.end(), [&](const GameParticipant& p) { return p.player.puuid == me.puuid; });
  std::vector<ChampSelectMember> out;
  for (const auto& p : own_is_one ? two : one) {
    // Only the ids: names and levels come from the look-ups, as for any member.
    ChampSelectMember m;
    m.player.puuid = p.player.puuid;
    m.player.summoner_id = p.player.summoner_id;
    m.assigned_position = ascii_lower(p.selected_position);
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<ChampSelectMember> friends_from_body(std::string_view body) {
  auto parsed = parse_json(body);
  std::vector<ChampSelectMember> out;
  if (!parsed || !parsed->is_array()) return out;
  for (const auto& f : *parsed) {
    if (!f.is_object()) continue;
    ChampSelectMember m;
    m.player.puuid = get_str(f, "puuid", "");
    if (m.player.puuid.empty()) continue;
    m.player.summoner_id = get_int(f, "summonerId", 0);
    m.player.game_name = get_str(f, "gameName", "");
    if (m.player.game_name.empty()) m.player.game_name = get_str(f, "name", "");
    m.player.game_tag = get_str(f, "gameTag", "");
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace qv
