#pragma once
// The data service's loop over the client: the follower of the client with
// the state document as its view, one pass and its pause at a time.
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "core/clock.h"
#include "core/lang.h"

namespace qv {
class ClientApi;
class Memory;
class StateStore;

// Makes a session with the running client (tests: a fake); empty when there
// is none to be found.
using ClientFactory = std::function<std::unique_ptr<ClientApi>()>;

class Poller {
 public:
  // Sessions with the live client, found without asking on a console: a
  // service has nobody at its console to answer. `lol_root`: an install
  // folder picked in this run, tried first by discovery.
  // `lang`, when given, is the document's language instead of the client's;
  // `memory` (may be null) remembers the players across games.
  Poller(Clock& clock, StateStore& state, std::optional<Lang> lang,
         std::optional<std::string> lol_root = std::nullopt, Memory* memory = nullptr);
  // `game`: sessions with the game's own interface, which names the players
  // where the client's game session does not; none when empty.
  Poller(Clock& clock, StateStore& state, ClientFactory connect, ClientFactory game = {},
         Memory* memory = nullptr);
  ~Poller();
  Poller(const Poller&) = delete;
  Poller& operator=(const Poller&) = delete;
  // Runs one pass; returns the pause that follows it (the caller sleeps it).
  Clock::Duration pass(std::stop_token stop = {});
  // Passes and their pauses until `stop` is requested; a pause, a settle wait
  // and the client's requests end at once then.
  void run(std::stop_token stop);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
