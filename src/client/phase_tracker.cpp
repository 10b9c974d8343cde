#include "client/phase_tracker.h"

#include <utility>

namespace qv {

bool PhaseTracker::in_game(std::string_view phase) {
  return phase == "GameStart" || phase == "InProgress" || phase == "Reconnect";
}

bool PhaseTracker::lineup_changed(const LineupSignature& signature) const {
  return !lineup_ || *lineup_ != signature;
}

void PhaseTracker::remember_lineup(LineupSignature signature) { lineup_ = std::move(signature); }

void PhaseTracker::forget_lineup() { lineup_.reset(); }

bool PhaseTracker::new_game(std::optional<long long> game_id) const {
  return game_id && *game_id != 0 && game_id != game_id_;
}

void PhaseTracker::remember_game(long long game_id) { game_id_ = game_id; }

bool PhaseTracker::game_reported() const { return game_reported_; }

void PhaseTracker::mark_game_reported() { game_reported_ = true; }

void PhaseTracker::leave_game() { game_reported_ = false; }

}  // namespace qv
