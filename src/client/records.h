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
  // empty puuid and summonerId 0 (the obfuscated ids it sends instead are
  // never decoded).
  std::string name_visibility = {};
  // The champion picked (championId) and the one hovered (championPickIntent);
  // absent while none, which the client sends as 0. An opponent of a running
  // game carries his game's champion as the pick.
  std::optional<long long> champion_id = {};
  std::optional<long long> pick_intent = {};
  // For a player of the game's own list, his champion as that list names it
  // (championName, rawChampionName): the build finds its id by them.
  std::string champion_name = {};
  std::string raw_champion_name = {};
  bool hidden() const { return name_visibility == "HIDDEN"; }
  // The pick, else the hover: what his teammates see him holding.
  std::optional<long long> champion_in_hand() const {
    return champion_id ? champion_id : pick_intent;
  }
  // Who queued together, where the client says: members with the same value
  // are one party (the game session's teamParticipantId, or the lobby).
  std::optional<long long> party = {};
  bool operator==(const ChampSelectMember&) const = default;
};

// The champ-select session: both teams and the queue.
// Why an answer the client owed did not come as it should.
enum class ClientTrouble {
  none,
  no_answer,   // nothing came within the time allowed
  refused,     // a status other than 200 (the status says which)
  unreadable,  // 200, but not the JSON it should be
};

struct LineUp {
  bool in_session = false;
  // Why there is no session when the client did not say "none" (a 404).
  ClientTrouble trouble = ClientTrouble::none;
  // The client answered 503: champion select may well be on, the client is
  // too busy to say; neither a session nor the end of one.
  bool busy = false;
  std::vector<ChampSelectMember> own = {};    // the player first, then by cell (0 or none last)
  std::vector<ChampSelectMember> other = {};  // by cell
  std::optional<long long> queue_id = {};
};

// One participant of a running game, from the gameflow session.
struct GameParticipant {
  Player player = {};
  std::string selected_position = {};         // as the client sends it ("MIDDLE", "NONE", "")
  std::optional<long long> champion_id = {};  // absent when the session has none (0)
  std::optional<long long> party = {};        // teamParticipantId: one value per party
};

// A Riot ID as the game client writes it: "name#tag", or a bare name from
// games of before Riot IDs (the tag is then empty).
struct RiotId {
  std::string game_name = {};
  std::string tag_line = {};
  bool operator==(const RiotId&) const = default;
};

// One player of the game client's own player list (its local interface on
// port 2999), which names everybody once the game has loaded.
struct LivePlayer {
  RiotId id = {};
  std::string team = {};               // "ORDER" (team 100) or "CHAOS" (team 200)
  std::string position = {};           // as the game sends it ("MIDDLE", "UTILITY", "")
  std::string champion_name = {};      // in the game's language
  std::string raw_champion_name = {};  // "game_character_displayname_" and the champion's alias
  bool bot = false;                    // a computer player: nobody to look up
  bool operator==(const LivePlayer&) const = default;
};

// The game client's player list split by side from the active player.
struct LiveSides {
  std::vector<LivePlayer> own = {};  // the active player's team, himself included
  std::vector<LivePlayer> opponents = {};
};

// Both sides of a running game as members: the player's own side (himself
// included) and the opponents, each in the order the client lists them.
struct GameSides {
  std::vector<ChampSelectMember> own = {};
  std::vector<ChampSelectMember> opponents = {};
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
