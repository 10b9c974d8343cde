#pragma once
// The background passes that keep the state document current with the client.
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "core/clock.h"

namespace qv {
class ClientApi;
class StateStore;

// Makes a session with the running client; throws CredentialError when there
// is none to be found.
using ClientFactory = std::function<std::unique_ptr<ClientApi>()>;

// One pass and its pause, on the given clock; the poller's memory of the last
// line-up and game lives here, the document in `state`.
class Poller {
 public:
  // Sessions with the live client, found without asking on a console: a
  // service has nobody at its console to answer. `lol_root`: an install
  // folder picked in this run, tried first by discovery.
  Poller(Clock& clock, StateStore& state, std::optional<std::string> lol_root = std::nullopt);
  // `game`: sessions with the game's own interface, which names the players
  // where the client's game session does not; none when empty.
  Poller(Clock& clock, StateStore& state, ClientFactory connect, ClientFactory game = {});
  ~Poller();
  Poller(const Poller&) = delete;
  Poller& operator=(const Poller&) = delete;
  // Runs one pass; returns the pause that follows it (the caller sleeps it).
  Clock::Duration pass();
  // Passes and their pauses until `stop` is requested; a pause ends at once then.
  void run(std::stop_token stop);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
