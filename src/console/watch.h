#pragma once
// The console tool's modes: the watch loop, the opponents' report, self and friends.
#include <ostream>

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

int watch(LCU& lcu, bool once, std::ostream& out, Clock& clock);
// The opponents' report of the running game; false, with nothing printed,
// while the game does not yet tell the player's side.
bool show_enemies(ClientApi& lcu, std::ostream& out);
int do_self(ClientApi& lcu, std::ostream& out);
int do_friends(ClientApi& lcu, std::ostream& out);

}  // namespace qv
