#pragma once
// The HTTPS side of the simulated client: loopback only, keep-alive
// connections, many connections at once on one I/O thread (waits are timers,
// so injected latency overlaps).
#include <memory>
#include <optional>

#include "sim/certificate.h"
#include "sim/handler.h"

namespace qv::sim {

class Server {
 public:
  // Where the game's own interface listens: a port (0: a free one), and
  // whether a free port will do when that one is taken.
  struct GamePort {
    unsigned short port = 0;
    bool any_if_taken = false;
  };
  // Binds 127.0.0.1:port (0: a free port) for the client and, when `game` is
  // given, a second port for the game. Throws std::runtime_error when it cannot.
  Server(Handler& handler, const Certificate& certificate, unsigned short port,
         std::optional<GamePort> game = std::nullopt);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  unsigned short port() const;
  std::optional<unsigned short> game_port() const;
  // Serves until SIGINT or SIGTERM arrives. The signals are caught from the
  // moment the server is constructed.
  void run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv::sim
