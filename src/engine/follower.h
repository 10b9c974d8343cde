#pragma once
// The one follower of the client: it reads the gameflow phase pass by pass,
// notices a new champion-select line-up, waits for it to settle, builds it,
// follows the picks made afterwards, and once the game is on builds the
// opponents (and the teammates champion select hid). What happened reaches
// an observer: the console report and the state document are the two, and
// neither keeps phase logic of its own.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/dictionaries.h"
#include "analysis/memory.h"
#include "analysis/swap_advice.h"
#include "client/gated_client.h"
#include "client/lineup.h"
#include "client/phase_tracker.h"
#include "client/records.h"
#include "client/session.h"
#include "core/clock.h"
#include "core/result.h"
#include "engine/game_entries.h"

namespace qv {
class ClientApi;

// Finds the client and opens a session; the failure says why none was found.
using Connect = std::function<Result<Connection, NoCredentials>()>;
// Opens a session with the game's own interface (port 2999).
using ConnectGame = std::function<std::unique_ptr<ClientApi>()>;

// A champion select's team as it was built, kept while the stay in champion
// select and the game that follows last.
struct TeamReport {
  BuiltTeam team;                  // members and entries of the own team, the player first
  std::vector<PlayerEntry> other;  // the other team, when the follower was asked for it
  SwapAdvice advice;               // worked out at the build; picks and names keep it
  std::optional<long long> queue_id;
  NameById champions;    // names for the champions picked afterwards
  double elapsed_s = 0;  // how long the build took
};

// The opponents of one game.
struct OpponentsReport {
  long long game_id = 0;
  std::vector<PlayerEntry> entries;
  double elapsed_s = 0;
};

// A side whose build is under way, as its views are told it after each
// player: those judged so far, and how many others are still being read.
struct PartialSide {
  std::vector<PlayerEntry> ready;  // in line-up order, the player among them once judged
  std::size_t reading = 0;         // players other than the user still being read
};

// What the follower tells its views. Every call comes from the thread that
// runs the passes; the reports stay valid until the next pass. Every event is
// pure virtual: a view says with an empty override what it leaves alone, so a
// new event cannot pass a view by unseen.
class FollowerObserver {
 public:
  virtual ~FollowerObserver() = default;
  // A pass found no credentials at all; `why`: no install folder known, or
  // none in the folders it looked in.
  virtual void no_credentials(const NoCredentials& why) = 0;
  // A pass could not read the phase: the session is dropped, the next pass
  // discovers the client afresh. `answering` tells a client that still takes
  // connections but does not answer (busy, hung) from one that has gone.
  virtual void client_lost(bool answering) = 0;
  // The client answered 503 (busy) where the pass needed an answer, and still
  // did after a few tries: it is there and the session is kept; what was
  // built stays, and the next pass asks again.
  virtual void client_busy() = 0;
  // A new session answered its first phase read (at start, or after a loss).
  virtual void client_found(const Connection& connection) = 0;
  // Every pass that read the phase.
  virtual void phase_read(const std::string& phase) = 0;
  virtual void dictionaries_preloaded() = 0;
  // A line-up new to this champion select is about to be built.
  virtual void team_building() = 0;
  // One more player of the team has been judged (memory: his tags and note).
  virtual void team_progress(const PartialSide& side) = 0;
  virtual void team_built(const TeamReport& report) = 0;
  // Champions in hand changed after the build; `changed` indexes team.entries.
  virtual void picks_changed(const TeamReport& report, const std::vector<std::size_t>& changed) = 0;
  // The game names its players: `opponents` of them are about to be built.
  virtual void opponents_building(std::size_t opponents, std::size_t champion_selections) = 0;
  // One more opponent has been judged (memory: his tags and note).
  virtual void opponents_progress(const PartialSide& side) = 0;
  // Teammates champion select hid have taken their places in the team.
  virtual void hidden_named(const TeamReport& report) = 0;
  // The game says who on the player's side queued together.
  virtual void parties_known(const TeamReport& report) = 0;
  virtual void opponents_built(const OpponentsReport& report) = 0;
  // Back in a game whose opponents were built before (a restarted client,
  // a phase that could not be read for a moment): nothing was asked again.
  virtual void opponents_again(const OpponentsReport& report) = 0;
  // A pass ended on something unexpected; the next pass goes on.
  virtual void pass_failed(const std::string& error) = 0;
  // A pass ended on a request the session refused to make (not to this
  // machine, not GET); the next pass goes on.
  virtual void request_refused(const GuardError& refusal) = 0;
  // The memory is off or was repaired: said once, and again only when it
  // changes; an empty line when it works again (what was said is taken back).
  virtual void memory_news(const MemoryNews& news) = 0;
};

struct FollowOptions {
  // Also build the other team of champion select (hidden in ranked games).
  bool champ_select_opponents = false;
  // What the program remembers across games; none when null.
  Memory* memory = nullptr;
  // The language of the reports; absent: the client's own.
  std::optional<Lang> lang = {};
  // Where the client's pace (its gate's safe width) is kept across sessions
  // (the settings file); none when empty.
  std::filesystem::path pace_file = {};
};

// What one pass found; the loop that runs the passes picks its pause from it.
enum class PassOutcome {
  no_credentials,
  client_lost,
  client_busy,  // connected, the client too busy to say what the pass needed
  in_game,
  champ_select,
  no_champ_select,  // connected, in any other phase
  failed,
  stopped,
};

class Follower {
 public:
  // `first`: a session the caller opened already (the console asks for the
  // install folder at start); later ones come from `connect`.
  Follower(Clock& clock, FollowerObserver& observer, Connect connect, ConnectGame game = {},
           FollowOptions options = {}, std::optional<Connection> first = std::nullopt);
  ~Follower();
  Follower(const Follower&) = delete;
  Follower& operator=(const Follower&) = delete;

  // One pass; a stop requested on `stop` ends it early (with `stopped`).
  PassOutcome pass(std::stop_token stop = {});

 private:
  PassOutcome connected_pass(const std::string& phase, std::stop_token stop);
  PassOutcome game_pass(std::stop_token stop);
  PassOutcome champ_select_pass(std::stop_token stop);
  void build_team(LineUp lineup, std::stop_token stop);
  void follow_picks(const std::vector<ChampSelectMember>& own);
  static void mark_party(std::vector<ChampSelectMember>& own,
                         const std::vector<std::string>& party);
  bool learn_parties(const std::vector<ChampSelectMember>& own_side);
  // `beside`: histories analysed beside the entries, the player's own among them.
  void recall(std::vector<PlayerEntry>& entries, const NameById& champions,
              const std::vector<PlayerEntry>& beside = {});
  void recall_notes(std::vector<PlayerEntry>& entries);
  PartialSide partial(const std::vector<std::optional<PlayerEntry>>& so_far,
                      const std::vector<ChampSelectMember>& members);
  void record_one();
  void tell_memory();
  bool build_opponents(const GameSession& session, std::stop_token stop);
  const Player& me();
  void open_session(Connection connection);
  void drop_session();
  void keep_pace();

  Clock& clock_;
  FollowerObserver& observer_;
  Connect connect_;
  ConnectGame connect_game_;
  FollowOptions options_;
  std::optional<Connection> connection_;
  std::optional<GatedClient> gated_;  // over connection_'s client, for the current pass
  int pace_kept_ = 0;                 // the width last saved in options_.pace_file
  bool answered_ = false;             // the session has answered a phase read
  std::unique_ptr<ClientApi> game_;
  std::optional<Player> me_;  // the current player, per session
  bool preloaded_ = false;
  PhaseTracker tracker_;
  std::optional<TeamReport> team_;            // the last champion select's team
  std::optional<OpponentsReport> opponents_;  // the last game's opponents
  // Games the player finished that the memory may lack, oldest first, with
  // how often each was asked for; the game being played.
  std::deque<std::pair<long long, int>> to_record_;
  std::optional<long long> playing_;
  MemoryNews memory_said_;  // what the memory said, as last told
};

}  // namespace qv
