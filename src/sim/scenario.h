#pragma once
// A scenario: the client's answers step by step, its players with their match
// histories, its assets and preset faults. Loaded and checked once at start,
// expanded into the client's own shapes, and read-only afterwards.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json.h"
#include "sim/faults.h"

namespace qv::sim {

// A scenario that cannot be used; the text names the place and the problem,
// e.g. `steps[2]: missing "phase"`.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Step {
  std::string phase;
  std::optional<long long> hold_ms;  // absent: stays until a control request moves on
  Json champ_select;                 // the session; null when the step has none
  Json gameflow;                     // the gameflow session; null when none
  Json me;                           // the current summoner; null when logged out
  // The game's own interface: its player list and the active player's name;
  // null while no game is loaded.
  Json live_players;
  Json active_name;
  // A game that ended at this step: the match history's game (served from
  // this step on) and the end-of-game stats block (served while it runs);
  // both null when none.
  std::optional<long long> finished_game_id;
  Json finished_game;
  Json eog_block;
};

// One player's match history as the client serves it.
struct History {
  int status = 200;
  std::string message;              // error text for a status other than 200
  std::optional<std::string> body;  // sent as is instead of the games
  Json games = Json::array();       // full client games, newest first
  long long account_id = 0;
};

struct Scenario {
  std::string platform_id = "HN1";
  std::string locale;                             // /riotclient/region-locale; "" answers 404
  std::vector<Step> steps;                        // never empty
  std::map<std::string, History> histories;       // by puuid
  std::map<std::string, Json> ranked;             // the ranked-stats answer, by puuid
  std::map<std::string, Json> masteries;          // the champion-mastery answer, by puuid
  std::map<long long, Json> summoners;            // by summonerId
  std::map<std::string, Json> summoners_by_name;  // by "gameName#tagLine", and by gameName
  Json friends = Json::array();
  Json champions = Json::array();
  Json queues = Json::array();
  std::vector<Fault> faults;
};

// Reads, checks and expands a scenario file; asset file names are taken
// relative to its folder. Throws ScenarioError.
Scenario load_scenario(const std::filesystem::path& file);
Scenario parse_scenario(const Json& document, const std::filesystem::path& base_dir);

}  // namespace qv::sim
