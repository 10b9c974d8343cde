#pragma once
// The console tool's modes: the watch loop, the opponents' report, self and friends.
#include <ostream>

#include "analysis/game_entries.h"
#include "core/clock.h"

namespace qv {
class ClientApi;
class LCU;

// Ctrl+C seen by a pause or between steps of a pass.
struct Interrupted {};

// Pauses that end early with Interrupted when Ctrl+C arrives.
class ConsoleClock final : public Clock {
 public:
  TimePoint now() override;
  void sleep(Duration d) override;
};

// Throws Interrupted when Ctrl+C has arrived.
void check_interrupt();

// `game`: the game's own interface, which names the players where the
// client's game session does not; may be null.
int watch(LCU& lcu, ClientApi* game, bool once, std::ostream& out, Clock& clock);
// The opponents' report of the running game; false, with nothing printed,
// while the game does not yet tell the player's side.
// `team`: the champion select's team before the game, whose hidden teammates
// are analysed with the opponents and reported again once the game names them.
bool show_enemies(ClientApi& lcu, ClientApi* game, std::ostream& out, BuiltTeam* team = nullptr);
int do_self(ClientApi& lcu, std::ostream& out);
int do_friends(ClientApi& lcu, std::ostream& out);

}  // namespace qv
