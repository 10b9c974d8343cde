#pragma once
// The client's answers as plain records, read once at the client boundary.
// A value the client left out, sent as null or sent with another type reads
// as absent: empty text, 0, false or an empty optional.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// A player as the client names him: a summoner look-up, the current player,
// a friend, or the identity part of a line-up member.
struct Player {
  std::string puuid = {};
  long long summoner_id = 0;
  std::string game_name = {};  // the Riot ID's name; older (Tencent) clients send none
  std::string tag_line = {};
  std::string game_tag = {};  // the friends list's name for the tag
  std::string display_name = {};
  std::string summoner_name = {};
  std::optional<long long> level = {};  // summonerLevel
  std::string privacy = {};  // the summoner record's "PUBLIC" or "PRIVATE" (his match history)
  bool hides_history() const { return privacy == "PRIVATE"; }
  bool operator==(const Player&) const = default;
};

// One member of a champ-select team, an opponent of a running game, or a
// friend: whom the analysis builds an entry for.
struct ChampSelectMember {
  Player player = {};
  std::optional<long long> cell_id = {};
  std::string assigned_position = {};  // as the client sends it ("top", "UTILITY", "")
  bool autofilled = false;
  bool is_me = false;  // set for the own team when the current player is known
  // Ranked champ select hides other players' identities: visibility "HIDDEN",
  // empty puuid, summonerId 0 and an obfuscated puuid in their place (which
  // the analysis never decodes).
  std::string name_visibility = {};
  bool has_obfuscated_puuid = false;
  bool hidden() const { return name_visibility == "HIDDEN"; }
  bool operator==(const ChampSelectMember&) const = default;
};

// The champ-select session: both teams and the queue.
struct LineUp {
  bool in_session = false;
  std::vector<ChampSelectMember> own = {};    // the player first, then by cell (0 or none last)
  std::vector<ChampSelectMember> other = {};  // by cell
  std::optional<long long> queue_id = {};
};

// One participant of a running game, from the gameflow session.
struct GameParticipant {
  Player player = {};
  std::string selected_position = {};  // as the client sends it ("MIDDLE", "NONE", "")
};

// The gameflow session's game: its id, queue and two teams.
struct GameSession {
  std::optional<long long> game_id = {};
  std::optional<long long> queue_id = {};
  std::vector<GameParticipant> team_one = {};
  std::vector<GameParticipant> team_two = {};
  std::size_t champion_selections = 0;  // entries of playerChampionSelections
};

}  // namespace qv
