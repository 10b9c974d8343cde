#pragma once
// The game's own local interface (Riot's Live Client Data API): HTTPS on the
// loopback address while a game runs, with a self-signed certificate and no
// credentials. It names every player once the game has loaded, also where the
// League client's game session names nobody.
#include <string_view>

#include "client/client_api.h"

namespace qv {

// The port the game listens on; tests point a session elsewhere.
inline constexpr long GAME_CLIENT_PORT = 2999;

class GameClient final : public ClientApi {
 public:
  explicit GameClient(long port = GAME_CLIENT_PORT) : port_(port) {}
  long port() const { return port_; }

 protected:
  // GET https://127.0.0.1:{port}{path}, loopback and GET only, and without the
  // League client's token: the game needs none and must never be given it.
  Response request(std::string_view path, double timeout) override;

 private:
  long port_;
};

}  // namespace qv
