#pragma once
// A game as the client's match history describes it: one game of a player's
// list (/lol-match-history/v1/products/lol/{puuid}/matches) or a whole game
// (/lol-match-history/v1/games/{gameId}). Read here once for every reader:
// the player's history, and the finished game the store records.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/records.h"
#include "core/json.h"

namespace qv {
class ClientApi;

// One participant: `participants[]` joined to `participantIdentities[]` by
// participantId. A value the client left out, negative or absurd reads as
// absent or 0.
struct MatchParticipant {
  std::string puuid = {};  // "" when his identity is missing
  std::string game_name = {};
  std::string tag_line = {};
  std::optional<long long> team_id = {};  // 100 or 200
  std::optional<long long> champion_id = {};
  std::optional<bool> win = {};  // stats.win, else his team's "Win"/"Fail"
  bool remake = false;           // ended in an early surrender
  std::string lane = {};         // upper-cased ("MIDDLE", "NONE", "")
  std::string role = {};         // upper-cased ("DUO_SUPPORT", "SOLO", "")
  long long damage = 0;          // to champions
  int kills = 0;
  int deaths = 0;
  int assists = 0;
  int cs = 0;  // minions and monsters
  bool operator==(const MatchParticipant&) const = default;
};

struct MatchGame {
  std::optional<long long> id = {};                 // gameId
  std::optional<long long> queue_id = {};           // queueId
  std::string game_mode = {};                       // untranslated ("CLASSIC", "ARAM"...)
  long long created_ms = 0;                         // gameCreation
  long long duration_s = 0;                         // gameDuration
  std::vector<MatchParticipant> participants = {};  // in the client's order
  bool operator==(const MatchGame&) const = default;
};

// The game in one object of the client's answer; whatever is not there reads as absent.
MatchGame match_game(const Json& game);

// One game of a player's history, seen from his own participant.
struct PlayedGame {
  std::optional<long long> id = {};
  std::optional<long long> queue_id = {};
  std::string game_mode = {};
  long long created_ms = 0;
  long long duration_s = 0;
  std::optional<long long> champion_id = {};
  std::optional<bool> win = {};  // absent when the client did not say
  bool remake = false;
  std::string lane = {};
  std::string role = {};
  long long damage = 0;
  int kills = 0;
  int deaths = 0;
  int assists = 0;
  int cs = 0;
  std::optional<long long> team_id = {};  // the side he played on
  bool operator==(const PlayedGame&) const = default;
};

// The game from the participant whose identity names `puuid`; failing that,
// from the only participant (some lists carry his alone, without an identity);
// else the game's own fields alone.
PlayedGame played_game(const MatchGame& game, const std::string& puuid);

// A player's recent games as read from the client, newest first.
struct MatchHistory {
  bool ok = false;
  ClientTrouble trouble = ClientTrouble::none;  // why there are no games
  // The client's answer: 403 means the player hides his games; absent when
  // no answer came.
  std::optional<int> status = {};
  std::vector<PlayedGame> games = {};
  bool operator==(const MatchHistory&) const = default;
};

// The last `n` games of a player, in one request: a failed one is asked again
// only by the client's gate (GatedClient), the one rule for how often a read is tried.
MatchHistory fetch_match_history(ClientApi& client, const std::string& puuid, int n);

// The history in a 200 answer's body: unreadable when the body lacks the
// nested games list. Only the first `n` games are built (a client may answer
// its whole cached block).
MatchHistory match_history_from_body(std::string_view body, const std::string& puuid, int n);

}  // namespace qv
