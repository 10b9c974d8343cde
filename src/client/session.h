#pragma once
// The one object through which the system talks to the game client's local
// REST interface: loopback only, GET only, transport failures as values.
#include <array>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>

#include "client/client_api.h"
#include "client/credentials.h"
#include "core/lang.h"
#include "core/result.h"

namespace qv {

// A request the session refuses to make, as facts for the views to word:
// what was refused and its value (the host, the method).
class GuardError : public std::runtime_error {
 public:
  enum class Refused {
    host,    // a host not on this machine
    method,  // a method other than GET
  };
  GuardError(Refused refused, std::string value)
      : std::runtime_error((refused == Refused::host ? "host " : "method ") + value),
        refused_(refused),
        value_(std::move(value)) {}
  Refused refused() const { return refused_; }
  const std::string& value() const { return value_; }

 private:
  Refused refused_;
  std::string value_;
};

inline constexpr std::array<std::string_view, 3> ALLOWED_HOSTS = {"127.0.0.1", "localhost", "::1"};

// Throws GuardError unless `url` names a loopback host and `method` is GET.
void guard(std::string_view url, std::string_view method = "GET");

// One client run's endpoint, fixed for the session's life: a client that
// restarts has a new port and token, and gets a new session (the follower of
// the client drops a session that stops answering and discovers afresh).
class LCU final : public ClientApi {
 public:
  // `stop`: a stop requested there ends every request at once, as if no
  // answer had come, so that a program stops without waiting out time-outs.
  explicit LCU(const Credentials& found, std::stop_token stop = {});
  LCU(const LCU&) = delete;
  LCU& operator=(const LCU&) = delete;

  long port() const { return port_; }
  // Where the credentials came from: "lockfile", "lockfile(old)" or a log's name.
  const std::string& source() const { return source_; }

 protected:
  // GET https://127.0.0.1:{port}{path}.
  Response request(std::string_view path, double timeout) override;

 private:
  const long port_;
  const std::string source_;
  const std::string auth_;  // "Basic " + base64("riot:" + token): a secret, never printed
  const std::stop_token stop_;
};

// A session with the running client and where its credentials came from.
struct Connection {
  std::unique_ptr<ClientApi> client = {};
  long port = 0;
  std::string source = {};  // "lockfile", a log's name...
  std::string locale = {};  // the client's ("zh_CN", "en_US"); "" until known
  // The --locale of the client's log, for when the client itself does not
  // say; "" when no log names one.
  std::string log_locale = {};
  Lang lang;  // what the reports are written in
};

// Discovers the client and opens a session with it, or says why there is
// none as discover_credentials does.
Result<Connection, NoCredentials> connect_client(const DiscoveryOptions& options,
                                                 std::stop_token stop = {});

// "Basic " + standard padded Base64 of "riot:" + token.
std::string basic_auth(const std::string& token);

}  // namespace qv
