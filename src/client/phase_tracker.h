#pragma once
// What a loop over the client's phases remembers between its passes: the
// line-up it last built, the game whose opponents it last built, and whether
// the current stay in a game has had its report. The follower owns the one
// tracker; its views (console and state document) keep none of their own.
#include <optional>
#include <string_view>

#include "client/lineup.h"

namespace qv {

class PhaseTracker {
 public:
  // GameStart, InProgress and Reconnect: the phases of a running game.
  static bool in_game(std::string_view phase);

  // True when `signature` differs from the remembered line-up (or none is).
  bool lineup_changed(const LineupSignature& signature) const;
  void remember_lineup(LineupSignature signature);
  void forget_lineup();

  // True for a real game id (present, not 0) other than the remembered one.
  bool new_game(std::optional<long long> game_id) const;
  void remember_game(long long game_id);

  // Whether the current stay in a game has had its report; leave_game() ends
  // the stay.
  bool game_reported() const;
  void mark_game_reported();
  void leave_game();

 private:
  std::optional<LineupSignature> lineup_;
  std::optional<long long> game_id_;
  bool game_reported_ = false;
};

}  // namespace qv
