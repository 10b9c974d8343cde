/*
 * Turns JSON bodies from the client and the running game into plain records, and works out which
 * side the current player is on. Body readers parse first, then hand objects to the small record
 * readers, with player_from shared by look-ups, champ-select members and game participants. Wrong
 * shapes end as empty records or lists, or as an absent optional where the caller must tell
 * failure from emptiness. Side splitting is a second step on records already read: sides_of
 * matches by puuid, live_sides_of by Riot ID, and both return empty sides when the player is not
 * found.
 */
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

// A champion id the client sends; 0 (none yet) and odd values read as absent.
std::optional<long long> champion_of(const Json& record, std::string_view key) {
  auto id = get_int(record, key);
  return id && *id > 0 ? id : std::nullopt;
}

// A missing or wrongly typed team gives an empty list, and items that are not objects are skipped.
// The is_me flag stays false here; lineup_from_body sets it afterwards.
std::vector<ChampSelectMember> members_of(const Json& list) {
  std::vector<ChampSelectMember> out;
  if (!list.is_array()) return out;
  for (const auto& item : list) {
    if (item.is_object()) out.push_back(member_from(item));
  }
  return out;
}

// The braces fill GameParticipant in its declaration order. Champion and party have the same type,
// so swapping those two fields in the struct would still compile and silently mix them up.
std::vector<GameParticipant> participants_of(const Json& list) {
  std::vector<GameParticipant> out;
  if (!list.is_array()) return out;
  for (const auto& item : list) {
    if (!item.is_object()) continue;
    out.push_back({player_from(item), get_str(item, "selectedPosition", ""),
                   champion_of(item, "championId"), get_int(item, "teamParticipantId")});
  }
  return out;
}

// Falls back to an empty object, so callers can look up keys without checking the parse; a bad
// body then reads like one with no keys.
Json object_body(std::string_view body) {
  auto parsed = parse_json(body);
  return parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
}

}  // namespace

// The level is read without a default, so a missing one stays absent instead of becoming 0. The
// friends list's gameTag is kept apart from tagLine and not merged.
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

// Unlike object_body, this keeps failure visible: "[]" gives no player, while "{}" gives a player
// with empty fields.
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
  m.champion_id = champion_of(record, "championId");
  m.pick_intent = champion_of(record, "championPickIntent");
  return m;
}

LineUp lineup_from_body(std::string_view body, const Player& me) {
  Json session = object_body(body);
  LineUp lineup;
  // Unparsable text arrives here as an empty object and so is marked unreadable too. An empty
  // myTeam array is accepted, and a missing theirTeam sets no trouble.
  if (!member(session, "myTeam").is_array()) lineup.trouble = ClientTrouble::unreadable;
  const bool know_me = !me.puuid.empty();
  // Without the player's puuid his own cell still names him.
  const std::optional<long long> my_cell = get_int(session, "localPlayerCellId");
  lineup.own = members_of(member(session, "myTeam"));
  for (auto& m : lineup.own) {
    // Two absent optionals compare equal, so without the check on my_cell a session lacking
    // localPlayerCellId would mark members without a cell as the player. When the puuid is known
    // the cell is not consulted, even if nobody matches.
    m.is_me = know_me ? m.player.puuid == me.puuid : my_cell && m.cell_id == my_cell;
  }
  // Needs is_me set by the loop above. With the player in cell 3 and others in 0 and 1, the order
  // becomes 3, 1, 0; members of equal rank keep the client's order.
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
  // The selections are counted whether they come as an array or as an object; another type counts
  // as 0.
  out.champion_selections = selections.is_array() || selections.is_object() ? selections.size() : 0;
  return out;
}

namespace {

// An empty puuid must not match: participants sent without one also hold "", and the player would
// seem to be on their team.
bool plays_in(const std::vector<GameParticipant>& team, const Player& me) {
  return !me.puuid.empty() && std::any_of(team.begin(), team.end(), [&](const GameParticipant& p) {
    return p.player.puuid == me.puuid;
  });
}

}  // namespace

bool side_known(const GameSession& session, const Player& me) {
  return plays_in(session.team_one, me) || plays_in(session.team_two, me);
}

GameSides sides_of(const GameSession& session, const Player& me) {
  // Only a side the player is found on tells which side is the other: without
  // him, either team could be his own.
  if (!side_known(session, me)) return {};
  auto members = [](const std::vector<GameParticipant>& team) {
    std::vector<ChampSelectMember> out;
    for (const auto& p : team) {
      // Only the ids: names and levels come from the look-ups, as for any member.
      ChampSelectMember m;
      m.player.puuid = p.player.puuid;
      m.player.summoner_id = p.player.summoner_id;
      // Lower-casing turns "MIDDLE" into "middle"; member_from, by contrast, keeps the position as
      // sent.
      m.assigned_position = ascii_lower(p.selected_position);
      m.party = p.party;
      m.champion_id = p.champion_id;
      out.push_back(std::move(m));
    }
    return out;
  };
  // The check above proved he is on one of the teams, so not being on team one means team two.
  const bool own_is_one = plays_in(session.team_one, me);
  return {members(own_is_one ? session.team_one : session.team_two),
          members(own_is_one ? session.team_two : session.team_one)};
}

// Splits at the first '#', so "a#b#c" gives the name "a" and the tag "b#c". "#tag" gives an empty
// name, which callers have to check for.
RiotId riot_id_from(std::string_view text) {
  std::size_t hash = text.find('#');
  if (hash == std::string_view::npos) return {std::string(text), ""};
  return {std::string(text.substr(0, hash)), std::string(text.substr(hash + 1))};
}

RiotId riot_id_of(const Json& record, std::string_view name_key, std::string_view tag_key) {
  RiotId id{get_str(record, name_key, ""), get_str(record, tag_key, "")};
  // The fallback replaces the whole ID, so a tag found under tag_key is dropped along with the
  // empty name rather than joined to a name from summonerName.
  if (id.game_name.empty()) id = riot_id_from(get_str(record, "summonerName", ""));
  return id;
}

std::vector<LivePlayer> live_players_from_body(std::string_view body) {
  auto parsed = parse_json(body);
  std::vector<LivePlayer> out;
  if (!parsed || !parsed->is_array()) return out;
  for (const auto& item : *parsed) {
    if (!item.is_object()) continue;
    LivePlayer p;
    p.id.game_name = get_str(item, "riotIdGameName", "");
    // A name found under riotIdGameName is used whole, without splitting. The next source is tried
    // only when the text is empty: a riotId of "#EU" is not replaced by summonerName, and the
    // player is then left out for lack of a name.
    if (!p.id.game_name.empty()) {
      p.id.tag_line = get_str(item, "riotIdTagLine", "");
    } else {
      std::string text = get_str(item, "riotId", "");
      if (text.empty()) text = get_str(item, "summonerName", "");
      p.id = riot_id_from(text);
    }
    p.team = get_str(item, "team", "");
    if (p.id.game_name.empty() || (p.team != "ORDER" && p.team != "CHAOS")) continue;
    p.position = get_str(item, "position", "");
    p.champion_name = get_str(item, "championName", "");
    p.raw_champion_name = get_str(item, "rawChampionName", "");
    p.bot = is_true(item, "isBot");
    out.push_back(std::move(p));
  }
  return out;
}

std::optional<RiotId> active_player_from_body(std::string_view body) {
  auto parsed = parse_json(body);
  if (!parsed || !parsed->is_string()) return std::nullopt;
  RiotId id = riot_id_from(parsed->get<std::string>());
  // A string such as "#EU" passes the type check but has no name to search the player list by, so
  // it reads as absent.
  if (id.game_name.empty()) return std::nullopt;
  return id;
}

// The name must match exactly, case included, while the tag ignores case. Bots are passed over, so
// one with the player's name cannot decide the side, and the first match in list order wins.
LiveSides live_sides_of(const std::vector<LivePlayer>& players, const RiotId& me) {
  auto is_me = [&](const LivePlayer& p) {
    if (p.bot || p.id.game_name != me.game_name) return false;
    return p.id.tag_line.empty() || me.tag_line.empty() ||
           ascii_lower(p.id.tag_line) == ascii_lower(me.tag_line);
  };
  auto mine = std::find_if(players.begin(), players.end(), is_me);
  if (mine == players.end()) return {};
  LiveSides sides;
  for (const auto& p : players) (p.team == mine->team ? sides.own : sides.opponents).push_back(p);
  return sides;
}

// The name and tag come from the live list, so they survive a failed look-up, when the puuid is
// empty. The champion is carried by name only; champion_id stays absent.
ChampSelectMember member_from_live(const LivePlayer& live, const Player& found) {
  ChampSelectMember m;
  m.player.game_name = live.id.game_name;
  m.player.tag_line = live.id.tag_line;
  m.player.puuid = found.puuid;
  m.player.summoner_id = found.summoner_id;
  m.player.level = found.level;
  m.assigned_position = ascii_lower(live.position);
  m.champion_name = live.champion_name;
  m.raw_champion_name = live.raw_champion_name;
  return m;
}

std::vector<ChampSelectMember> friends_from_body(std::string_view body) {
  auto parsed = parse_json(body);
  std::vector<ChampSelectMember> out;
  if (!parsed || !parsed->is_array()) return out;
  for (const auto& f : *parsed) {
    if (!f.is_object()) continue;
    ChampSelectMember m;
    m.player.puuid = get_str(f, "puuid", "");
    // Friends without a puuid are dropped before the remaining fields are read. For the others the
    // tag lands in game_tag, and tag_line stays empty.
    if (m.player.puuid.empty()) continue;
    m.player.summoner_id = get_int(f, "summonerId", 0);
    m.player.game_name = get_str(f, "gameName", "");
    if (m.player.game_name.empty()) m.player.game_name = get_str(f, "name", "");
    m.player.game_tag = get_str(f, "gameTag", "");
    out.push_back(std::move(m));
  }
  return out;
}

// An unreadable body and a lobby without members both give an empty list. Puuids keep the lobby's
// order, the player's own is not filtered out, and duplicates are not removed.
std::vector<std::string> party_from_lobby_body(std::string_view body) {
  std::vector<std::string> puuids;
  const Json lobby = object_body(body);
  const Json& members = member(lobby, "members");
  if (!members.is_array()) return puuids;
  for (const Json& m : members) {
    std::string puuid = get_str(m, "puuid", "");
    if (!puuid.empty()) puuids.push_back(std::move(puuid));
  }
  return puuids;
}

}  // namespace qv
