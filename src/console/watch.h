#pragma once
// The console tool's modes: the watch (the follower of the client with the
// console report as its view), self and friends.
#include <filesystem>
#include <optional>
#include <ostream>
#include <stop_token>
#include <string>

#include "console/console_words.h"
#include "core/clock.h"
#include "engine/follower.h"

namespace qv {
class ClientApi;

// The console report as the follower's view: one report per line-up, one on
// the opponents per game, a line per pick made after the report.
class ConsoleView final : public FollowerObserver {
 public:
  // `once`: a single look, which says what went wrong and does not wait.
  explicit ConsoleView(std::ostream& out, Lang lang, bool once = false)
      : out_(out), lang_(lang), once_(once) {}
  // Started before the client: the waiting line is out, so passes that find
  // no client say nothing, and the first session found gets the start line.
  void waiting_for_client();
  void no_credentials(const NoCredentials& why) override;
  void client_lost(bool answering) override;
  void client_found(const Connection& connection) override;
  void dictionaries_preloaded() override;
  void team_built(const TeamReport& report) override;
  void picks_changed(const TeamReport& report, const std::vector<std::size_t>& changed) override;
  void opponents_building(std::size_t opponents, std::size_t champion_selections) override;
  void hidden_named(const TeamReport& report) override;
  void opponents_built(const OpponentsReport& report) override;
  void opponents_again(const OpponentsReport& report) override;
  void pass_failed(const std::string& error) override;
  void request_refused(const GuardError& refusal) override;
  void memory_news(const MemoryNews& news) override;
  // Left to the report: a busy client says nothing (the next pass asks
  // again), nor does each phase read, a build under way, each player judged
  // or the parties once the game names them.
  void client_busy() override {}
  void phase_read(const std::string&) override {}
  void team_building() override {}
  void team_progress(const PartialSide&) override {}
  void opponents_progress(const PartialSide&) override {}
  void parties_known(const TeamReport&) override {}

  // The words of the language in use (the client's, or the one asked for).
  const ConsoleWords& words() const { return console_words(lang_); }

 private:
  void print_opponents(const OpponentsReport& report);
  std::ostream& out_;
  Lang lang_;
  bool found_before_ = false;
  bool start_line_due_ = false;  // no session at start: the start line names the first one
  bool once_ = false;
  bool lost_said_ = false;  // the line on a lost client, once per loss
  std::chrono::steady_clock::time_point game_build_start_{};
};

// Follows the client until `stop` (Ctrl+C), or, with `once`, for one look at
// champion select. `first` is the session opened at start, absent when the
// client was not running then (the watch waits for it, saying so in
// `waiting_lang`; a single look ends at once); `lang` is the language asked
// for, absent: the client's own. `connect` finds the client (again);
// `memory` (may be null) remembers the players across games; `pace_file`
// (none when empty) keeps the client's pace for the next session. Returns the
// exit status: 0, or 1 when a look at champion select found no client to
// look at.
int watch(std::optional<Connection> first, std::optional<Lang> lang, Lang waiting_lang,
          Connect connect, ConnectGame game, Memory* memory, bool once, std::ostream& out,
          Clock& clock, std::stop_token stop, const std::filesystem::path& pace_file = {});

// `locale`: the client's, for the names of champions and queues.
int do_self(ClientApi& lcu, const std::string& locale, Lang lang, std::ostream& out);
int do_friends(ClientApi& lcu, const std::string& locale, Memory* memory, Lang lang,
               std::ostream& out);

}  // namespace qv
