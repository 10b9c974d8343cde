#pragma once
// The one object through which the system talks to the game client's local
// REST interface: loopback only, GET only, transport failures as values.
#include <array>
#include <atomic>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/client_api.h"
#include "client/credentials.h"

namespace qv {

// A request the session refuses to make (not loopback, not GET).
class GuardError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::array<std::string_view, 3> ALLOWED_HOSTS = {"127.0.0.1", "localhost", "::1"};

// Throws GuardError unless `url` names a loopback host and `method` is GET.
void guard(std::string_view url, std::string_view method = "GET");

class LCU final : public ClientApi {
 public:
  // A session with discovered credentials; `rediscovery` is how ensure_alive
  // finds the client again.
  explicit LCU(const Credentials& found, DiscoveryOptions rediscovery = {});
  LCU(const LCU&) = delete;
  LCU& operator=(const LCU&) = delete;

  long port = 0;
  std::string token;  // secret: never printed
  std::string src;
  std::string auth;  // "Basic " + base64("riot:" + token)
  std::atomic<int> fails{0};

  // After three requests in a row without an answer, finds the client again
  // and asks it for the phase; prints the reconnect line to `out` only once
  // that request was answered. Owner's thread only, between builds.
  bool ensure_alive(std::ostream& out);
  bool ensure_alive();

  // Runs discovery again and takes what it finds; throws CredentialError.
  void refresh();

 protected:
  // GET https://127.0.0.1:{port}{path}.
  Response request(std::string_view path, double timeout) override;

 private:
  void use(const Credentials& found);
  DiscoveryOptions rediscovery_;
};

// "Basic " + standard padded Base64 of "riot:" + token.
std::string basic_auth(const std::string& token);

}  // namespace qv
